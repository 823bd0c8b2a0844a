// "Get language ID" (type 46): the installer's language id into an integer variable.
#pragma once

#include "evvardecl.h"

class evgetlang : public evintvar {
public:
    int typeid_() const override { return 46; }
    int helpid() const override { return 62; }
    const char* summary() override;
};

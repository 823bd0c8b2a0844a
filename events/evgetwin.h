// "Get Windows directory" (type 14): the Windows directory into a text variable.
#pragma once

#include "evvardecl.h"

class evgetwin : public evtextvar {
public:
    int typeid_() const override { return 14; }
    int helpid() const override { return 36; }
    const char* summary() override;
};

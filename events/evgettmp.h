// "Get install temporary directory" (type 16): the installer's temporary
// directory into a text variable.
#pragma once

#include "evvardecl.h"

class evgettmp : public evtextvar {
public:
    int typeid_() const override { return 16; }
    int helpid() const override { return 38; }
    const char* summary() override;
};

// "Get # of command line arguments" (type 51): the installer's argument count
// into an integer variable.
#pragma once

#include "evvardecl.h"

class evargc : public evintvar {
public:
    int typeid_() const override { return 51; }
    int helpid() const override { return 65; }
    const char* summary() override;
};

// "Check if running in 386 enh mode" (type 32): whether Windows runs in 386
// enhanced mode, into an integer variable.
#pragma once

#include "evvardecl.h"

class evchkenh : public evintvar {
public:
    int typeid_() const override { return 32; }
    int helpid() const override { return 55; }
    const char* summary() override;
};

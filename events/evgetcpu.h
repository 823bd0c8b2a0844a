// "Get CPU" (type 30): the processor type into an integer variable.
#pragma once

#include "evvardecl.h"

class evgetcpu : public evintvar {
public:
    int typeid_() const override { return 30; }
    int helpid() const override { return 53; }
    const char* summary() override;
};

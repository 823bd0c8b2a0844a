// "Get disk space needed" (type 18): the disk space the current selection
// needs into an integer variable.
#pragma once

#include "evvardecl.h"

class evgetspc : public evintvar {
public:
    int typeid_() const override { return 18; }
    int helpid() const override { return 40; }
    const char* summary() override;
};

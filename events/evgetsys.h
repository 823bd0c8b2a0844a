// "Get Windows system directory" (type 15): the Windows system directory into
// a text variable.
#pragma once

#include "evvardecl.h"

class evgetsys : public evtextvar {
public:
    int typeid_() const override { return 15; }
    int helpid() const override { return 37; }
    const char* summary() override;
};

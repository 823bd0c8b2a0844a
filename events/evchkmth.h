// "Check the presence of math CPU" (type 31): whether a maths coprocessor is
// there, into an integer variable.
#pragma once

#include "evvardecl.h"

class evchkmth : public evintvar {
public:
    int typeid_() const override { return 31; }
    int helpid() const override { return 54; }
    const char* summary() override;
};

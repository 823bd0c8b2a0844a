// "Hide registry message dialog" (type 40): closes the group of registry steps.
#pragma once

#include "evmarker.h"

class evendreg : public evmarker {
public:
    int typeid_() const override { return 40; }
    int helpid() const override { return 28; }
    const char* summary() override;
};

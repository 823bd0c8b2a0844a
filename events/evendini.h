// "Hide INI message dialog" (type 38): closes the group of INI steps.
#pragma once

#include "evmarker.h"

class evendini : public evmarker {
public:
    int typeid_() const override { return 38; }
    int helpid() const override { return 27; }
    const char* summary() override;
};

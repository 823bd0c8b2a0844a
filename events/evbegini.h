// "Show INI message dialog" (type 37): opens the group of INI steps.
#pragma once

#include "evmarker.h"

class evbegini : public evmarker {
public:
    int typeid_() const override { return 37; }
    int helpid() const override { return 27; }
    const char* summary() override;
};

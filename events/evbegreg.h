// "Show registry message dialog" (type 39): opens the group of registry steps.
#pragma once

#include "evmarker.h"

class evbegreg : public evmarker {
public:
    int typeid_() const override { return 39; }
    int helpid() const override { return 28; }
    const char* summary() override;
};

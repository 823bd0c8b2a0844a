// "Show PM item message dialog" (type 35): opens the group of program-item steps.
#pragma once

#include "evmarker.h"

class evbegpmitem : public evmarker {
public:
    int typeid_() const override { return 35; }
    int helpid() const override { return 26; }
    const char* summary() override;
};

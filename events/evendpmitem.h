// "Hide PM item message dialog" (type 36): closes the group of program-item steps.
#pragma once

#include "evmarker.h"

class evendpmitem : public evmarker {
public:
    int typeid_() const override { return 36; }
    int helpid() const override { return 26; }
    const char* summary() override;
};

// "Hide user message dialog" (type 50): hides the user message dialog.
#pragma once

#include "evmarker.h"

class evendmd : public evmarker {
public:
    int typeid_() const override { return 50; }
    int helpid() const override { return 64; }
    const char* summary() override;
};

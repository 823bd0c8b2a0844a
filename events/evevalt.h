// "Evaluate a string expression" (type 19): a text variable set to a string expression.
#pragma once

#include "evvardecl.h"

class evevalt : public evtextexp {
public:
    int typeid_() const override { return 19; }
    int helpid() const override { return 41; }
    const char* summary() override;
};

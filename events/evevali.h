// "Evaluate an integer expression" (type 20): an integer variable set to an
// integer expression.
#pragma once

#include "evvardecl.h"

class evevali : public evintexp {
public:
    int typeid_() const override { return 20; }
    int helpid() const override { return 42; }
    const char* summary() override;
};

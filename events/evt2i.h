// "Convert a string expr to an int" (type 26): an integer variable set to the
// value of a string expression.
#pragma once

#include "evvardecl.h"

class evt2i : public evintexp {
public:
    int typeid_() const override { return 26; }
    int helpid() const override { return 48; }
    const char* summary() override;
};

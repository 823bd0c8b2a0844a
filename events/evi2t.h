// "Convert an int expr to a string" (type 25): a text variable set to the text
// of an integer expression.
#pragma once

#include "evvardecl.h"

class evi2t : public evtextexp {
public:
    int typeid_() const override { return 25; }
    int helpid() const override { return 47; }
    const char* summary() override;
};

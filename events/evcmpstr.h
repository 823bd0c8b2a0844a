// "Compare two strings" (type 21): the result of comparing two texts, with or
// without case, into an integer variable.
#pragma once

#include "evrecord.h"

class evcmpstr : public evrecord {
public:
    int typeid_() const override { return 21; }
    int helpid() const override { return 43; }
    const char* summary() override;
    int fields(evfields* f) override;
    void declarevars(varcollector* c) override { c->declareint(var.text()); }

    int casesens = 1;       // 1 "strcmp", 0 "stricmp"
    dstring str1;
    dstring str2;
    dstring var = "x";
};

// "Prompt for Yes or No" (type 28): a yes/no question whose answer goes into
// an integer variable.
#pragma once

#include "evrecord.h"

class evprmyn : public evrecord {
public:
    int typeid_() const override { return 28; }
    int helpid() const override { return 51; }
    const char* summary() override;
    int fields(evfields* f) override;
    void declarevars(varcollector* c) override { c->declareint(var.text()); }

    int help = 0;           // context help id
    dstring prompt = "Please select yes or no\r\nby clicking\r\non one of the buttons\r\nThanks";
    dstring var = "isyes";  // integer variable
};

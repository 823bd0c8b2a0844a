// "Prompt for Yes or No" (type 28): a yes/no question whose answer goes into
// an integer variable.
#pragma once

#include "event.h"

class evprmyn : public event {
public:
    int typeid_() const override { return 28; }
    int helpid() const override { return 51; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    void declarevars(varcollector* c) override { c->declareint(var.text()); }

    int help = 0;           // context help id
    dstring prompt = "Please select yes or no\r\nby clicking\r\non one of the buttons\r\nThanks";
    dstring var = "isyes";  // integer variable
};

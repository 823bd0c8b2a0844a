// "Get the value of an INI entry" (type 23): one key of an INI file into a
// text variable, and whether it exists into an integer variable.
#pragma once

#include "event.h"

class evgetini : public event {
public:
    int typeid_() const override { return 23; }
    int helpid() const override { return 45; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    void declarevars(varcollector* c) override;

    dstring dir = "$i";
    dstring file = "file.ini";
    dstring section = "section";
    dstring key = "entry";
    dstring errvar = "exist";   // integer variable
    dstring valvar = "value";   // text variable
};

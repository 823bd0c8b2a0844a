// "Get the value of an INI entry" (type 23): one key of an INI file into a
// text variable, and whether it exists into an integer variable.
#pragma once

#include "evrecord.h"

class evgetini : public evrecord {
public:
    int typeid_() const override { return 23; }
    int helpid() const override { return 45; }
    const char* summary() override;
    int fields(evfields* f) override;
    void declarevars(varcollector* c) override;

    dstring dir = "$i";
    dstring file = "file.ini";
    dstring section = "section";
    dstring key = "entry";
    dstring errvar = "exist";   // integer variable
    dstring valvar = "value";   // text variable
};

// "Get a command line argument" (type 52): one argument of the installer's
// command line (the second text is its index) into a text variable.
#pragma once

#include "event.h"

class evargv : public ev2ss {
public:
    evargv()
    {
        txt1.set("arg");
        txt2.set("0");
    }
    int typeid_() const override { return 52; }
    int helpid() const override { return 65; }
    const char* summary() override;
    void declarevars(varcollector* c) override;
};

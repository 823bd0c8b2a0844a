// "Get Windows version" (type 29): the major and the minor Windows version
// into two integer variables.
#pragma once

#include "event.h"

class evgetwv : public ev2ss {
public:
    evgetwv()
    {
        txt1.set("winmaj");
        txt2.set("winmin");
    }
    int typeid_() const override { return 29; }
    int helpid() const override { return 52; }
    const char* summary() override;
    void declarevars(varcollector* c) override;
};

// "Get CD root directory" (type 17): the CD drive's root into a text variable
// and whether there is one into an integer variable.
#pragma once

#include "event.h"

class evgetcd : public ev2ss {
public:
    evgetcd()
    {
        txt1.set("CDRoot");     // CD-root variable
        txt2.set("CDExists");   // error variable
    }
    int typeid_() const override { return 17; }
    int helpid() const override { return 39; }
    const char* summary() override;
    void declarevars(varcollector* c) override;
};

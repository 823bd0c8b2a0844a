// "Prompt for user info" (type 1): asks for the user's name and company into
// text variables.
#pragma once

#include "event.h"

class evaskui : public event {
public:
    evaskui() { vars[0].set("user"); vars[1].set("comp"); }
    int typeid_() const override { return 1; }
    int helpid() const override { return 24; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    void declarevars(varcollector* c) override;

    enum { nvars = 6 };
    int saveinfo = 0;       // save the user info into the installer
    int flag2 = 0;          // for the installer runtime
    // Text variables: the name, the company, then four for the runtime.
    dstring vars[nvars];
};

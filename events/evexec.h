// "Execute an external program" (type 7): runs a program on the target
// machine, optionally waiting for it or for one of its windows.
#pragma once

#include "event.h"

class evexec : public event {
public:
    int typeid_() const override { return 7; }
    int helpid() const override { return 30; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    void declarevars(varcollector* c) override { c->declareint(retvar.text()); }

    // 0 "Don't wait", 1 "Wait for the program", 2 "Wait for disappearance of
    // window"; stored under other codes (evexec.cpp).
    int wait = 1;
    int window = 0;         // 0 "Normal", 1 "Min", 2 "Max"
    int isdoc = 0;          // the command line names a document
    dstring wclass;         // with wait mode 2: the window to wait for
    dstring wtitle;
    dstring cmdline = "notepad $i\\readme.txt";
    dstring startin;
    dstring retvar;         // integer variable
};

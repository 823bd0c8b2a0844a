// "Execute an external program" (type 7): runs a program on the target
// machine, optionally waiting for it or for one of its windows.
#pragma once

#include "evrecord.h"

class evexec : public evrecord {
public:
    int typeid_() const override { return 7; }
    int helpid() const override { return 30; }
    const char* summary() override;
    int fields(evfields* f) override;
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
private:
    int nowindow = 0;       // while a version-300 record is read
};

// "Prompt for a string" (type 12): asks the user for a text, a directory or a
// program group into a text variable.
#pragma once

#include "evrecord.h"

class evprmstr : public evrecord {
public:
    int typeid_() const override { return 12; }
    int helpid() const override { return 35; }
    const char* summary() override;
    int fields(evfields* f) override;
    void declarevars(varcollector* c) override { c->declaretext(var.text()); }

    int help = 0;           // context help id
    int strtype = 0;        // 0 "Normal string", 1 "Directory", 2 "Program group"
    int makedir = 0;          // create the directory before returning
    int chkspace = 0;       // require free space
    dstring defval;
    dstring message = "Please enter a text string\r\nrequired by\r\n"
                      "this program in the edit control\r\nThanks";
    dstring var = "str";
    dstring title = "Query";
    dstring space;          // space required, in units of 10 KB
};

// "Get the value of a reg key" (type 24): one registry value into a text
// variable, and whether the key exists into an integer variable.
#pragma once

#include "evrecord.h"

class evgetreg : public evrecord {
public:
    int typeid_() const override { return 24; }
    int helpid() const override { return 46; }
    const char* summary() override;
    int fields(evfields* f) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    void declarevars(varcollector* c) override;

    int root = 0;           // root code 0 to 4 (4 HKEY_CURRENT_CONFIG)
    dstring key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    dstring name = "field";
    dstring errvar = "keyExist";    // integer variable
    dstring valvar = "value";       // text variable
};

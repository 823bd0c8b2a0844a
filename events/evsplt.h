// "Split up a full path" (type 27): the directory and the file name of a path
// into two text variables.
#pragma once

#include "evrecord.h"

class evsplt : public evrecord {
public:
    int typeid_() const override { return 27; }
    int helpid() const override { return 49; }
    const char* summary() override;
    int fields(evfields* f) override;
    void declarevars(varcollector* c) override;

    dstring path = "c:\\filename";
    dstring dirvar = "dpart";
    dstring namevar = "fpart";
};

// "Search for a file" (type 22): searches the target machine for a file; the
// path found goes into a text variable, the result into an integer variable.
#pragma once

#include "evrecord.h"

class evff : public evrecord {
public:
    int typeid_() const override { return 22; }
    int helpid() const override { return 44; }
    const char* summary() override;
    int fields(evfields* f) override;
    void declarevars(varcollector* c) override;

    int advise = 2;         // 0 "Do it quietly", 1 "Display progress", 2 "Allow user to browse"
    int from = 0;           // 0 "A specific directory", 1 "Directories in PATH", 2 "All drives"
    int cddrives = 0;       // with "All drives"
    int localdrives = 1;
    int netdrives = 0;
    int subdirs = 1;
    dstring retvar = "found";   // integer variable
    dstring pathvar = "path";   // text variable
    dstring dir = "c:";         // with "A specific directory"
    dstring spec = "*.*";
};

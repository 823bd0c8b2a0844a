// "Search for a file" (type 22): searches the target machine for a file; the
// path found goes into a text variable, the result into an integer variable.
#pragma once

#include "event.h"

class evff : public event {
public:
    int typeid_() const override { return 22; }
    int helpid() const override { return 44; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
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

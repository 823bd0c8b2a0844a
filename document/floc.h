// File locations: where each file of a build style went in the package.
#pragma once

#include <stdint.h>
#include "filetime.h"
#include "iflist.h"

// What the archive writer records of how a file was written.
struct flstamp {
    int compressed;
    filetime time;
};

class floc : public strmsrcfix {
public:
    floc() {}
    strmsrc** fieldtable() override;
    distf* file() const { return ref.file; }

    // Each answers 1 and counts a location change when it changed something;
    // a valid location that already holds the value stays as it is (0).
    int setstartdisk(int n);
    int setdiskcount(int n);
    int setoffset(uint32_t n);
    int setorigsize(uint32_t n);
    int setcompsize(uint32_t n);
    int setstamp(const flstamp& s);
    int setvalid();

    int firstdisk = 0;
    int diskcount = 1;
    indf ref;
    int valid = 0;
    uint32_t offset = 0;
    int storedcompressed = 0;
    filetime sourcetime;
};

class flnode : public floc {
public:
    slnode link;
};

class fllist : public sl<flnode>, public strmsrc {
public:
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

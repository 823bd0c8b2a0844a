// A file time stamp in local time; stored as six integers.
#pragma once

#include <windows.h>
#include "bstrm.h"

// A new stamp is 0-01-01 00:00:00.000, the empty stamp. The day of week is
// never set or used.
class filetime : public SYSTEMTIME, public strmsrc {
public:
    filetime();
    void now();                             // GetLocalTime
    int compare(const filetime& other) const; // 1 later, -1 earlier, 0 equal
    int fromhandle(HANDLE file);            // last write time, as local time
    int tohandle(HANDLE file) const;        // set as creation, access and write time
    int isempty() const;
    int read(ibstrm* s) override;           // year month day hour minute second
    int write(obstrm* s) override;
};

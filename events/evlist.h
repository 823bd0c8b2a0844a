// The install script: the ordered list of events; owns them.
#pragma once

#include "event.h"
#include "transl.h"

class evlist : public sl<event>, public strmsrc {
public:
    // A 4-byte count, then per event its type id and its stream form.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    int load(ibstrm* s) { return read(s); }
    int save(obstrm* s) { return write(s); }
};

// Translates events to their stored list indexes and back; the document
// designates its event list before the project file is read or written.
typedef transl<event, evlist> evtransl;

extern evtransl evxl;

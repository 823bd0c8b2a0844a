// The install script: the ordered list of events; owns them.
#pragma once

#include <unordered_map>
#include <vector>
#include "event.h"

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
class evtransl {
public:
    void designate(evlist* l);
    evlist* designated() const { return list; }
    int indexof(const event* e);        // -1 and a check report when absent
    event* at(int i);                   // null and a check report when outside
private:
    void refresh();
    evlist* list = nullptr;
    std::vector<event*> byindex;
    std::unordered_map<const event*, int> byevent;
};

extern evtransl evxl;

// "Set an INI entry" (type 5): one key of an INI file of the target machine.
#pragma once

#include "evrecord.h"

class evsetini : public evrecord {
public:
    evsetini() { compdep = 1; }
    int typeid_() const override { return 5; }
    int helpid() const override { return 7; }
    const char* summary() override;
    int fields(evfields* f) override;

    // When the key exists: 0 "Set the old entry", 1 "Add an entry if not the
    // same value", 2 "Add an entry no matter how", 3 "Leave it alone".
    int action = 0;
    dstring file = "$i\\myapp.ini";
    dstring section = "section";
    dstring key = "entry";
    dstring value = "value";
};

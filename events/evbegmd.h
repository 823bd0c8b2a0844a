// "Show user message dialog" (type 49): a message dialog of the author's,
// shown for at least a given time.
#pragma once

#include <stdint.h>
#include "evrecord.h"

class evbegmd : public evrecord {
public:
    int typeid_() const override { return 49; }
    int helpid() const override { return 64; }
    const char* summary() override;
    int fields(evfields* f) override;

    int cx = 500;           // centre, in thousandths of the screen
    int cy = 500;
    uint32_t mintime = 0;   // minimum time shown
    dstring message;
    dstring title;
};

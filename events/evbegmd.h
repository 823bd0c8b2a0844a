// "Show user message dialog" (type 49): a message dialog of the author's,
// shown for at least a given time.
#pragma once

#include <stdint.h>
#include "event.h"

class evbegmd : public event {
public:
    int typeid_() const override { return 49; }
    int helpid() const override { return 64; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;

    int cx = 500;           // centre, in thousandths of the screen
    int cy = 500;
    uint32_t mintime = 0;   // minimum time shown
    dstring message;
    dstring title;
};

// "Show progress dialog" (type 33): the installer's progress dialog with its
// bar colour.
#pragma once

#include <stdint.h>
#include "evrecord.h"

class evbegpd : public evrecord {
public:
    int typeid_() const override { return 33; }
    int helpid() const override { return 25; }
    const char* summary() override;
    int fields(evfields* f) override;

    int cx = 500;           // centre, in thousandths of the screen
    int cy = 500;
    uint32_t color = 0x808080;  // COLORREF of the bar
};

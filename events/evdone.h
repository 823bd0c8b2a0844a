// "End Install" (type 8): how the installation ends.
#pragma once

#include "evrecord.h"

class evdone : public evrecord {
public:
    int typeid_() const override { return 8; }
    int helpid() const override { return 31; }
    const char* summary() override;
    int fields(evfields* f) override;
    int loadfields(ibstrm* s) override;

    // 0 "Default behavior", 1 "End Install", 2 "Reboot Windows", 3 "Reboot
    // DOS", 4 "Abort".
    int how = 0;
    int now = 1;            // do it immediately
    int notify = 0;         // display a dialog to notify the user
};

// "Display welcome dialog" (type 0): the installer's welcome dialog, which
// may also offer the single-file mode.
#pragma once

#include "evrecord.h"

class evwelcome : public evrecord {
public:
    int typeid_() const override { return 0; }
    int helpid() const override { return 23; }
    const char* summary() override;
    int fields(evfields* f) override;
    int hascode() const override { return 1; }
    int emitcode(srcwriter* w) override;

    int sfm = 1;            // allow single file mode
    dstring text;           // the welcome text
};

// "Display welcome dialog" (type 0): the installer's welcome dialog, which
// may also offer the single-file mode.
#pragma once

#include "event.h"

class evwelcome : public event {
public:
    int typeid_() const override { return 0; }
    int helpid() const override { return 23; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    int hascode() const override { return 1; }

    int sfm = 1;            // allow single file mode
    dstring text;           // the welcome text
};

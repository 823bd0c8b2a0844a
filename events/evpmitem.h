// "Install a PM item" (type 4): a program item in a program group of the
// target machine.
#pragma once

#include "evrecord.h"

class evpmitem : public evrecord {
public:
    evpmitem() { compdep = 1; }
    int typeid_() const override { return 4; }
    int helpid() const override { return 16; }
    const char* summary() override;
    int fields(evfields* f) override;

    int icon = 0;           // index in the icon file, 0 to 39
    int minimized = 0;      // start the program minimized
    dstring item = "Item";
    dstring group = "$g";
    dstring cmdline = "$i\\myapp.exe";
    dstring iconpath = "$i\\myapp.exe";
    dstring workdir;
};

// "Modify AUTOEXEC or CONFIG" (type 10): lines for AUTOEXEC.BAT or CONFIG.SYS;
// the installer source calls the runtime's DOS-file routine with them.
#pragma once

#include "evrecord.h"

class evautox : public evrecord {
public:
    int typeid_() const override { return 10; }
    int helpid() const override { return 33; }
    const char* summary() override;
    int fields(evfields* f) override;
    int hascode() const override { return 1; }
    int emitcode(srcwriter* w) override;

    int config = 0;         // 0 AUTOEXEC.BAT, 1 CONFIG.SYS
    int silent = 0;
    int append = 1;
    dstring autox;          // the lines, CR LF separated
};

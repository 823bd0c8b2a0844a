// "Set a registration key" (type 6): one registry value of the target machine.
#pragma once

#include "evrecord.h"

class evsetreg : public evrecord {
public:
    evsetreg() { compdep = 1; }
    int typeid_() const override { return 6; }
    int helpid() const override { return 29; }
    const char* summary() override;
    int fields(evfields* f) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;

    int root = 1;           // root code: 0 HKLM, 1 HKCR, 2 HKCU, 3 HKU
    // 0 REG_SZ, 1 REG_EXPAND_SZ, 2 REG_DWORD, 3 REG_BINARY, 4 REG_BINARY from
    // a file (the value names it), 5 REG_MULTI_SZ, 6 REG_NONE.
    int vtype = 0;
    dstring key = "Corvane\\shell\\open\\command";
    dstring name = "field";
    dstring value = "value";
};

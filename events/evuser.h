// "Execute user code" (type 9): the author's own C/C++ lines, copied into the
// installer source.
#pragma once

#include "event.h"

class evuser : public ev1ss {
public:
    int typeid_() const override { return 9; }
    int helpid() const override { return 32; }
    const char* summary() override;
    int flag() const override { return 0; }
    int hascode() const override { return 1; }
    int emitcode(srcwriter* w) override;
    dstring& code() { return txt; }     // CR LF separated lines
};

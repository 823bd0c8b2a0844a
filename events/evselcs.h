// "Select software components" (type 2): lets the user choose the components to install.
#pragma once

#include "evmarker.h"

class evselcs : public evmarker {
public:
    int typeid_() const override { return 2; }
    int helpid() const override { return 3; }
    const char* summary() override;
    int hascode() const override { return 1; }
    int emitcode(srcwriter* w) override;
};

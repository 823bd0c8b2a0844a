// "Create a directory" (type 47): creates a directory on the target machine.
#pragma once

#include "event.h"

class evmkdir : public ev1f {
public:
    int typeid_() const override { return 47; }
    int helpid() const override { return 58; }
    const char* summary() override;
};

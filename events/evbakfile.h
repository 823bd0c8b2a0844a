// "Backup a file" (type 44): backs up a file of the target machine.
#pragma once

#include "event.h"

class evbakfile : public ev1f {
public:
    int typeid_() const override { return 44; }
    int helpid() const override { return 57; }
    const char* summary() override;
};

// "Delete a PM group" (type 53): deletes a program group.
#pragma once

#include "event.h"

class evdelpmgrup : public ev1ss {
public:
    int typeid_() const override { return 53; }
    int helpid() const override { return 61; }
    const char* summary() override;
};

// "Rename a file" (type 42): renames a file of the target machine: old path, new path.
#pragma once

#include "event.h"

class evrenfile : public ev2f {
public:
    int typeid_() const override { return 42; }
    int helpid() const override { return 59; }
    const char* summary() override;
};

// "Delete a file or directory" (type 43): deletes a file or a directory of the
// target machine.
#pragma once

#include "event.h"

class evdelfile : public ev1f {
public:
    int typeid_() const override { return 43; }
    int helpid() const override { return 56; }
    const char* summary() override;
};

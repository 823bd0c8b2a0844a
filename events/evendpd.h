// "Hide progress dialog" (type 34): hides the progress dialog.
#pragma once

#include "evmarker.h"

class evendpd : public evmarker {
public:
    int typeid_() const override { return 34; }
    int helpid() const override { return 25; }
    const char* summary() override;
};

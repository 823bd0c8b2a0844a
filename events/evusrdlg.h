// "Display a user dialog" (type 48): shows a user dialog of the project:
// return variable (integer), dialog name.
#pragma once

#include "event.h"

class evusrdlg : public ev2ss {
public:
    int typeid_() const override { return 48; }
    int helpid() const override { return 63; }
    const char* summary() override;
    void declarevars(varcollector* c) override;
};

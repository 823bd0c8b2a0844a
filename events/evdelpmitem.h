// "Delete a PM item" (type 45): deletes a program item: group name, item name.
#pragma once

#include "event.h"

class evdelpmitem : public ev2ss {
public:
    evdelpmitem()
    {
        txt1.set("Group");
        txt2.set("Item");
    }
    int typeid_() const override { return 45; }
    int helpid() const override { return 60; }
    const char* summary() override;
};

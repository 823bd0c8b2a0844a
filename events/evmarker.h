// Events without fields of their own: the group markers, the hide events and
// the component selection. Nothing is stored beyond the base fields.
#pragma once

#include "event.h"

class evmarker : public event {
public:
    void copyfrom(const event* other) override { (void)other; }
    int savefields(obstrm* s) override { (void)s; return 1; }
    int loadfields(ibstrm* s) override { (void)s; return 1; }
};

// Events whose own fields are described once, in stream order: one walk of
// them serves the reader, the writer and the copy.
#pragma once

#include <stdint.h>
#include "event.h"

// What a walk does with each field; 0 stops it.
class evfields {
public:
    virtual ~evfields() {}
    virtual int num(int& v) = 0;            // an integer (2 bytes with short integers)
    virtual int raw(uint32_t& v) = 0;       // 4 raw bytes in every file
    virtual int text(dstring& v) = 0;       // a string
};

class evrecord : public event {
public:
    // Hand every own field to f in stream order; 0 when f stopped.
    virtual int fields(evfields* f) = 0;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
};

#include "evbegpd.h"

const char* evbegpd::summary()
{
    return "ShowProgressDlg(...)";
}

void evbegpd::copyfrom(const event* other)
{
    const evbegpd* o = static_cast<const evbegpd*>(other);
    cx = o->cx;
    cy = o->cy;
    color = o->color;
}

// The colour is a raw 4-byte value in every file.
int evbegpd::savefields(obstrm* s)
{
    return s->writeint(cx) && s->writeint(cy) && s->write4(color);
}

int evbegpd::loadfields(ibstrm* s)
{
    return s->readint(&cx) && s->readint(&cy) && s->read4(&color);
}

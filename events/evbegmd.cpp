#include "evbegmd.h"

const char* evbegmd::summary()
{
    return "ShowUsrMsgDlg(...)";
}

void evbegmd::copyfrom(const event* other)
{
    const evbegmd* o = static_cast<const evbegmd*>(other);
    cx = o->cx;
    cy = o->cy;
    mintime = o->mintime;
    message.assign(o->message);
    title.assign(o->title);
}

// The minimum time is a raw 4-byte value; the title is stored before the
// message.
int evbegmd::savefields(obstrm* s)
{
    return s->writeint(cx) && s->writeint(cy) && s->write4(mintime) && s->writedstr(title)
        && s->writedstr(message);
}

int evbegmd::loadfields(ibstrm* s)
{
    return s->readint(&cx) && s->readint(&cy) && s->read4(&mintime) && s->readdstr(&title)
        && s->readdstr(&message);
}

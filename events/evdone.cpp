#include "evdone.h"

const char* evdone::summary()
{
    return "EndInstall()";
}

void evdone::copyfrom(const event* other)
{
    const evdone* o = static_cast<const evdone*>(other);
    how = o->how;
    now = o->now;
    notify = o->notify;
}

int evdone::savefields(obstrm* s)
{
    return s->writeint(how) && s->writeint(now) && s->writeint(notify);
}

int evdone::loadfields(ibstrm* s)
{
    return s->readint(&how) && s->readint(&now) && s->readint(&notify) && how >= 0 && how <= 4;
}

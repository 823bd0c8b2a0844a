#include "evdone.h"

const char* evdone::summary()
{
    return "EndInstall()";
}

int evdone::fields(evfields* f)
{
    return f->num(how) && f->num(now) && f->num(notify);
}

int evdone::loadfields(ibstrm* s)
{
    return evrecord::loadfields(s) && how >= 0 && how <= 4;
}

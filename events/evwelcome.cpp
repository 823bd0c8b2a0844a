#include "evwelcome.h"

const char* evwelcome::summary()
{
    return "Welcome(...)";
}

void evwelcome::copyfrom(const event* other)
{
    const evwelcome* o = static_cast<const evwelcome*>(other);
    sfm = o->sfm;
    text.assign(o->text);
}

int evwelcome::savefields(obstrm* s)
{
    return s->writedstr(text) && s->writeint(sfm);
}

int evwelcome::loadfields(ibstrm* s)
{
    return s->readdstr(&text) && s->readint(&sfm);
}

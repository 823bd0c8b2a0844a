#include "evsplt.h"

const char* evsplt::summary()
{
    return fmtsummary("SplitPath(%s)", path.text());
}

void evsplt::copyfrom(const event* other)
{
    const evsplt* o = static_cast<const evsplt*>(other);
    path.assign(o->path);
    dirvar.assign(o->dirvar);
    namevar.assign(o->namevar);
}

int evsplt::savefields(obstrm* s)
{
    return s->writedstr(path) && s->writedstr(dirvar) && s->writedstr(namevar);
}

int evsplt::loadfields(ibstrm* s)
{
    return s->readdstr(&path) && s->readdstr(&dirvar) && s->readdstr(&namevar);
}

void evsplt::declarevars(varcollector* c)
{
    c->declaretext(dirvar.text());
    c->declaretext(namevar.text());
}

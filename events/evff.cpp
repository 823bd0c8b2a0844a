#include "evff.h"

const char* evff::summary()
{
    return fmtsummary("SearchFile(%s, ...)", spec.text());
}

void evff::copyfrom(const event* other)
{
    const evff* o = static_cast<const evff*>(other);
    advise = o->advise;
    from = o->from;
    cddrives = o->cddrives;
    localdrives = o->localdrives;
    netdrives = o->netdrives;
    subdirs = o->subdirs;
    retvar.assign(o->retvar);
    pathvar.assign(o->pathvar);
    dir.assign(o->dir);
    spec.assign(o->spec);
}

int evff::savefields(obstrm* s)
{
    return s->writeint(advise) && s->writeint(from) && s->writeint(cddrives)
        && s->writeint(localdrives) && s->writeint(netdrives) && s->writeint(subdirs)
        && s->writedstr(retvar) && s->writedstr(pathvar) && s->writedstr(dir)
        && s->writedstr(spec);
}

int evff::loadfields(ibstrm* s)
{
    return s->readint(&advise) && s->readint(&from) && s->readint(&cddrives)
        && s->readint(&localdrives) && s->readint(&netdrives) && s->readint(&subdirs)
        && s->readdstr(&retvar) && s->readdstr(&pathvar) && s->readdstr(&dir)
        && s->readdstr(&spec);
}

void evff::declarevars(varcollector* c)
{
    c->declareint(retvar.text());
    c->declaretext(pathvar.text());
}

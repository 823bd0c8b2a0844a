#include "evgetini.h"

const char* evgetini::summary()
{
    return fmtsummary("%s = GetINIEntryValue(...)", valvar.text());
}

void evgetini::copyfrom(const event* other)
{
    const evgetini* o = static_cast<const evgetini*>(other);
    dir.assign(o->dir);
    file.assign(o->file);
    section.assign(o->section);
    key.assign(o->key);
    errvar.assign(o->errvar);
    valvar.assign(o->valvar);
}

int evgetini::savefields(obstrm* s)
{
    return s->writedstr(dir) && s->writedstr(file) && s->writedstr(section)
        && s->writedstr(key) && s->writedstr(errvar) && s->writedstr(valvar);
}

int evgetini::loadfields(ibstrm* s)
{
    return s->readdstr(&dir) && s->readdstr(&file) && s->readdstr(&section)
        && s->readdstr(&key) && s->readdstr(&errvar) && s->readdstr(&valvar);
}

void evgetini::declarevars(varcollector* c)
{
    c->declareint(errvar.text());
    c->declaretext(valvar.text());
}

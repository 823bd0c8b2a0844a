#include "evgetreg.h"

const char* evgetreg::summary()
{
    return fmtsummary("%s = GetRegKeyValue(%s)", valvar.text(), key.text());
}

void evgetreg::copyfrom(const event* other)
{
    const evgetreg* o = static_cast<const evgetreg*>(other);
    root = o->root;
    key.assign(o->key);
    name.assign(o->name);
    errvar.assign(o->errvar);
    valvar.assign(o->valvar);
}

// The short form of files with 2-byte integers has no root and no value name
// (see evsetreg).
int evgetreg::savefields(obstrm* s)
{
    if (s->shortint)
        return s->writedstr(key) && s->writedstr(errvar) && s->writedstr(valvar);
    return s->writeint(root) && s->writedstr(key) && s->writedstr(name)
        && s->writedstr(errvar) && s->writedstr(valvar);
}

int evgetreg::loadfields(ibstrm* s)
{
    if (s->shortint) {
        root = 1;
        name.clear();
        return s->readdstr(&key) && s->readdstr(&errvar) && s->readdstr(&valvar);
    }
    return s->readint(&root) && s->readdstr(&key) && s->readdstr(&name)
        && s->readdstr(&errvar) && s->readdstr(&valvar);
}

void evgetreg::declarevars(varcollector* c)
{
    c->declareint(errvar.text());
    c->declaretext(valvar.text());
}

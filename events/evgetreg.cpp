#include "evgetreg.h"

const char* evgetreg::summary()
{
    return fmtsummary("%s = GetRegKeyValue(%s)", valvar.text(), key.text());
}

// The short form of files with 2-byte integers has no root and no value name
// (see evsetreg).
int evgetreg::savefields(obstrm* s)
{
    if (s->shortint)
        return s->writedstr(key) && s->writedstr(errvar) && s->writedstr(valvar);
    return evrecord::savefields(s);
}

int evgetreg::loadfields(ibstrm* s)
{
    if (s->shortint) {
        root = 1;
        name.clear();
        return s->readdstr(&key) && s->readdstr(&errvar) && s->readdstr(&valvar);
    }
    return evrecord::loadfields(s);
}

int evgetreg::fields(evfields* f)
{
    return f->num(root) && f->text(key) && f->text(name) && f->text(errvar) && f->text(valvar);
}

void evgetreg::declarevars(varcollector* c)
{
    c->declareint(errvar.text());
    c->declaretext(valvar.text());
}

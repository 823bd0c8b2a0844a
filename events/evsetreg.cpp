#include "evsetreg.h"

const char* evsetreg::summary()
{
    return fmtsummary("SetRegKey(%s, %s, ...)", key.text(), name.text());
}

// Files with 2-byte integers come from the 16-bit world, where the registry
// had one root and nameless values: they hold only the key path and the value.
int evsetreg::savefields(obstrm* s)
{
    if (s->shortint)
        return s->writedstr(key) && s->writedstr(value);
    return evrecord::savefields(s);
}

int evsetreg::loadfields(ibstrm* s)
{
    if (s->shortint) {
        root = 1;
        vtype = 0;
        name.clear();
        return s->readdstr(&key) && s->readdstr(&value);
    }
    return evrecord::loadfields(s);
}

int evsetreg::fields(evfields* f)
{
    return f->num(root) && f->num(vtype) && f->text(key) && f->text(name) && f->text(value);
}

#include "evsetreg.h"

const char* evsetreg::summary()
{
    return fmtsummary("SetRegKey(%s, %s, ...)", key.text(), name.text());
}

void evsetreg::copyfrom(const event* other)
{
    const evsetreg* o = static_cast<const evsetreg*>(other);
    root = o->root;
    vtype = o->vtype;
    key.assign(o->key);
    name.assign(o->name);
    value.assign(o->value);
}

// Files with 2-byte integers come from the 16-bit world, where the registry
// had one root and nameless values: they hold only the key path and the value.
int evsetreg::savefields(obstrm* s)
{
    if (s->shortint)
        return s->writedstr(key) && s->writedstr(value);
    return s->writeint(root) && s->writeint(vtype) && s->writedstr(key)
        && s->writedstr(name) && s->writedstr(value);
}

int evsetreg::loadfields(ibstrm* s)
{
    if (s->shortint) {
        root = 1;
        vtype = 0;
        name.clear();
        return s->readdstr(&key) && s->readdstr(&value);
    }
    return s->readint(&root) && s->readint(&vtype) && s->readdstr(&key)
        && s->readdstr(&name) && s->readdstr(&value);
}

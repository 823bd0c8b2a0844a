#include "evsetini.h"

const char* evsetini::summary()
{
    return fmtsummary("SetINIentry(%s, %s, %s, %s)", file.text(), section.text(), key.text(),
                      value.text());
}

void evsetini::copyfrom(const event* other)
{
    const evsetini* o = static_cast<const evsetini*>(other);
    action = o->action;
    file.assign(o->file);
    section.assign(o->section);
    key.assign(o->key);
    value.assign(o->value);
}

int evsetini::savefields(obstrm* s)
{
    return s->writeint(action) && s->writedstr(file) && s->writedstr(section)
        && s->writedstr(key) && s->writedstr(value);
}

int evsetini::loadfields(ibstrm* s)
{
    return s->readint(&action) && s->readdstr(&file) && s->readdstr(&section)
        && s->readdstr(&key) && s->readdstr(&value);
}

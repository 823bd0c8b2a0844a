#include "evautox.h"

const char* evautox::summary()
{
    return "ModifyDOSFile()";
}

void evautox::copyfrom(const event* other)
{
    const evautox* o = static_cast<const evautox*>(other);
    config = o->config;
    silent = o->silent;
    append = o->append;
    autox.assign(o->autox);
}

int evautox::savefields(obstrm* s)
{
    return s->writedstr(autox) && s->writeint(config) && s->writeint(silent)
        && s->writeint(append);
}

int evautox::loadfields(ibstrm* s)
{
    return s->readdstr(&autox) && s->readint(&config) && s->readint(&silent)
        && s->readint(&append);
}

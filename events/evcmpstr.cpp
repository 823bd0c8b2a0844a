#include "evcmpstr.h"

const char* evcmpstr::summary()
{
    return fmtsummary("%s = %s(%s, %s)", var.text(), casesens ? "strcmp" : "stricmp",
                      str1.text(), str2.text());
}

void evcmpstr::copyfrom(const event* other)
{
    const evcmpstr* o = static_cast<const evcmpstr*>(other);
    casesens = o->casesens;
    str1.assign(o->str1);
    str2.assign(o->str2);
    var.assign(o->var);
}

int evcmpstr::savefields(obstrm* s)
{
    return s->writeint(casesens) && s->writedstr(str1) && s->writedstr(str2)
        && s->writedstr(var);
}

int evcmpstr::loadfields(ibstrm* s)
{
    return s->readint(&casesens) && s->readdstr(&str1) && s->readdstr(&str2)
        && s->readdstr(&var);
}

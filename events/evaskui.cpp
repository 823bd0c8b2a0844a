#include "evaskui.h"

const char* evaskui::summary()
{
    return "AskUserInfo(...)";
}

void evaskui::copyfrom(const event* other)
{
    const evaskui* o = static_cast<const evaskui*>(other);
    saveinfo = o->saveinfo;
    flag2 = o->flag2;
    for (int i = 0; i < nvars; i++)
        vars[i].assign(o->vars[i]);
}

int evaskui::savefields(obstrm* s)
{
    if (!s->writeint(saveinfo) || !s->writeint(flag2))
        return 0;
    for (int i = 0; i < nvars; i++)
        if (!s->writedstr(vars[i]))
            return 0;
    return 1;
}

int evaskui::loadfields(ibstrm* s)
{
    if (!s->readint(&saveinfo) || !s->readint(&flag2))
        return 0;
    for (int i = 0; i < nvars; i++)
        if (!s->readdstr(&vars[i]))
            return 0;
    return 1;
}

void evaskui::declarevars(varcollector* c)
{
    for (int i = 0; i < nvars; i++)
        c->declaretext(vars[i].text());
}

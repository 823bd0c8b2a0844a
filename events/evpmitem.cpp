#include "evpmitem.h"

const char* evpmitem::summary()
{
    return fmtsummary("CreateItem(%s, ...)", item.text());
}

void evpmitem::copyfrom(const event* other)
{
    const evpmitem* o = static_cast<const evpmitem*>(other);
    icon = o->icon;
    minimized = o->minimized;
    item.assign(o->item);
    group.assign(o->group);
    cmdline.assign(o->cmdline);
    iconpath.assign(o->iconpath);
    workdir.assign(o->workdir);
}

int evpmitem::savefields(obstrm* s)
{
    return s->writeint(icon) && s->writeint(minimized) && s->writedstr(item)
        && s->writedstr(group) && s->writedstr(cmdline) && s->writedstr(iconpath)
        && s->writedstr(workdir);
}

int evpmitem::loadfields(ibstrm* s)
{
    return s->readint(&icon) && s->readint(&minimized) && s->readdstr(&item)
        && s->readdstr(&group) && s->readdstr(&cmdline) && s->readdstr(&iconpath)
        && s->readdstr(&workdir);
}

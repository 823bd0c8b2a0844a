#include "evpmitem.h"

const char* evpmitem::summary()
{
    return fmtsummary("CreateItem(%s, ...)", item.text());
}

int evpmitem::fields(evfields* f)
{
    return f->num(icon) && f->num(minimized) && f->text(item) && f->text(group)
        && f->text(cmdline) && f->text(iconpath) && f->text(workdir);
}

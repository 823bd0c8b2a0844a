#include "evsplt.h"

const char* evsplt::summary()
{
    return fmtsummary("SplitPath(%s)", path.text());
}

void evsplt::declarevars(varcollector* c)
{
    c->declaretext(dirvar.text());
    c->declaretext(namevar.text());
}

int evsplt::fields(evfields* f)
{
    return f->text(path) && f->text(dirvar) && f->text(namevar);
}

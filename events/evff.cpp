#include "evff.h"

const char* evff::summary()
{
    return fmtsummary("SearchFile(%s, ...)", spec.text());
}

void evff::declarevars(varcollector* c)
{
    c->declareint(retvar.text());
    c->declaretext(pathvar.text());
}

int evff::fields(evfields* f)
{
    return f->num(advise) && f->num(from) && f->num(cddrives) && f->num(localdrives)
        && f->num(netdrives) && f->num(subdirs) && f->text(retvar) && f->text(pathvar)
        && f->text(dir) && f->text(spec);
}

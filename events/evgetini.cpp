#include "evgetini.h"

const char* evgetini::summary()
{
    return fmtsummary("%s = GetINIEntryValue(...)", valvar.text());
}

void evgetini::declarevars(varcollector* c)
{
    c->declareint(errvar.text());
    c->declaretext(valvar.text());
}

int evgetini::fields(evfields* f)
{
    return f->text(dir) && f->text(file) && f->text(section) && f->text(key) && f->text(errvar)
        && f->text(valvar);
}

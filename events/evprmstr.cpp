#include "evprmstr.h"

const char* evprmstr::summary()
{
    return fmtsummary("%s = PromptString(...)", var.text());
}

int evprmstr::fields(evfields* f)
{
    return f->num(help) && f->num(strtype) && f->num(makedir) && f->num(chkspace)
        && f->text(defval) && f->text(message) && f->text(var) && f->text(title)
        && f->text(space);
}

#include "evprmyn.h"

const char* evprmyn::summary()
{
    return fmtsummary("%s = PromptYesNo(...)", var.text());
}

int evprmyn::fields(evfields* f)
{
    return f->num(help) && f->text(prompt) && f->text(var);
}

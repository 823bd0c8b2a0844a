#include "evprmyn.h"

const char* evprmyn::summary()
{
    return fmtsummary("%s = PromptYesNo(...)", var.text());
}

void evprmyn::copyfrom(const event* other)
{
    const evprmyn* o = static_cast<const evprmyn*>(other);
    help = o->help;
    prompt.assign(o->prompt);
    var.assign(o->var);
}

int evprmyn::savefields(obstrm* s)
{
    return s->writeint(help) && s->writedstr(prompt) && s->writedstr(var);
}

int evprmyn::loadfields(ibstrm* s)
{
    return s->readint(&help) && s->readdstr(&prompt) && s->readdstr(&var);
}

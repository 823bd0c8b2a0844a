#include "evprmstr.h"

const char* evprmstr::summary()
{
    return fmtsummary("%s = PromptString(...)", var.text());
}

void evprmstr::copyfrom(const event* other)
{
    const evprmstr* o = static_cast<const evprmstr*>(other);
    help = o->help;
    strtype = o->strtype;
    makedir = o->makedir;
    chkspace = o->chkspace;
    defval.assign(o->defval);
    message.assign(o->message);
    var.assign(o->var);
    title.assign(o->title);
    space.assign(o->space);
}

int evprmstr::savefields(obstrm* s)
{
    return s->writeint(help) && s->writeint(strtype) && s->writeint(makedir)
        && s->writeint(chkspace) && s->writedstr(defval) && s->writedstr(message)
        && s->writedstr(var) && s->writedstr(title) && s->writedstr(space);
}

int evprmstr::loadfields(ibstrm* s)
{
    return s->readint(&help) && s->readint(&strtype) && s->readint(&makedir)
        && s->readint(&chkspace) && s->readdstr(&defval) && s->readdstr(&message)
        && s->readdstr(&var) && s->readdstr(&title) && s->readdstr(&space);
}

#include "evexec.h"
#include "xlator.h"

// The file keeps the wait mode in the codes of an older numbering, in which 1
// meant the same as 2 does now.
static const xlpair waittofile[] = { { 0, 0 }, { 1, 2 }, { 2, 3 }, { -1, 0 } };
static const xlpair waitfromfile[] = { { 0, 0 }, { 2, 1 }, { 1, 1 }, { 3, 2 }, { -1, 0 } };
static const xlator tofile(waittofile);
static const xlator fromfile(waitfromfile);

const char* evexec::summary()
{
    return fmtsummary("Execute(%s)", cmdline.text());
}

void evexec::copyfrom(const event* other)
{
    const evexec* o = static_cast<const evexec*>(other);
    wait = o->wait;
    window = o->window;
    isdoc = o->isdoc;
    wclass.assign(o->wclass);
    wtitle.assign(o->wtitle);
    cmdline.assign(o->cmdline);
    startin.assign(o->startin);
    retvar.assign(o->retvar);
}

int evexec::savefields(obstrm* s)
{
    return s->writeint(tofile.map(wait)) && s->writeint(window) && s->writeint(isdoc)
        && s->writedstr(wclass) && s->writedstr(wtitle) && s->writedstr(cmdline)
        && s->writedstr(startin) && s->writedstr(retvar);
}

// The window field came with version 301; older files keep its default.
int evexec::loadfields(ibstrm* s)
{
    int code;
    if (!s->readint(&code) || (s->version >= 301 && !s->readint(&window)))
        return 0;
    if (!s->readint(&isdoc) || !s->readdstr(&wclass) || !s->readdstr(&wtitle)
        || !s->readdstr(&cmdline) || !s->readdstr(&startin) || !s->readdstr(&retvar))
        return 0;
    wait = fromfile.map(code);
    return 1;
}

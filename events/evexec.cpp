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

int evexec::savefields(obstrm* s)
{
    int mode = wait;
    wait = tofile.map(mode);
    int r = evrecord::savefields(s);
    wait = mode;
    return r;
}

// The window field came with version 301; older files keep its default.
int evexec::loadfields(ibstrm* s)
{
    nowindow = s->version < 301;
    int r = evrecord::loadfields(s);
    nowindow = 0;
    if (r)
        wait = fromfile.map(wait);
    return r;
}

int evexec::fields(evfields* f)
{
    return f->num(wait) && (nowindow || f->num(window)) && f->num(isdoc) && f->text(wclass)
        && f->text(wtitle) && f->text(cmdline) && f->text(startin) && f->text(retvar);
}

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

// The edit page: the window to wait for shows with "Wait for disappearance
// of window" only.
#include "evpage.h"

static const char* const execwaits[] = { "Don't wait", "Wait for the program",
    "Wait for disappearance of window", 0 };
static const char* const execwindows[] = { "Normal", "Min", "Max", 0 };

static const evitem execitems[] = {
    { 124, dactl::kedit, ckreq, fdstr, evfield(evexec, cmdline), 0, 0 },
    { 130, dactl::kedit, cktext, fdstr, evfield(evexec, startin), 0, 0 },
    { 126, dactl::kedit, cktext, fdstr, evfield(evexec, retvar), 0, 0 },
    { 125, dactl::kcombo, cknum, fint, evfield(evexec, wait), execwaits, 0 },
    { 128, dactl::kcombo, cknum, fint, evfield(evexec, window), execwindows, 0 },
    { 127, dactl::kcheck, cknum, fint, evfield(evexec, isdoc), 0, 0 },
};

static const evitem execwinitems[] = {
    { 150, dactl::kedit, cktext, fdstr, evfield(evexec, wclass), 0, 0 },
    { 151, dactl::kedit, cktext, fdstr, evfield(evexec, wtitle), 0, 0 },
};

// Only "Wait for disappearance of window" (2) has a sub-page.
static const evsubdef execsubs[] = {
    { 0, 0, 0 },
    { 0, 0, 0 },
    { "DLGEVEXECAUX01", execwinitems, 2 },
};

static const evswitchdef execswitch = { "DLGEVEXEC", execitems, 6, 140, 125, evfield(evexec, wait),
    execsubs, 3, 7, "EVEXEC", 143 };

evpage* evexecpage()
{
    return makeswitchpage(execswitch);
}

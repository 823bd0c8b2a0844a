/*
 * Describes the string prompt for the stream, the list of events and the edit page. fields() fixes
 * the stream order, while the three item tables spread the same nine members over the tabs in an
 * order of their own, so a new member has to go into both.
 */
#include "evprmstr.h"

const char* evprmstr::summary()
{
    return fmtsummary("%s = PromptString(...)", var.text());
}

int evprmstr::fields(evfields* f)
{
    // The four integers come before the five strings; a changed order would misread streams
    // already saved.
    return f->num(help) && f->num(strtype) && f->num(makedir) && f->num(chkspace)
        && f->text(defval) && f->text(message) && f->text(var) && f->text(title)
        && f->text(space);
}

// The edit page: three tabs.
#include "evpage.h"

// The position is the stored strtype, so "Program group" is 2; the null ends the list.
static const char* const prmstrtypes[] = { "Normal string", "Directory", "Program group", 0 };

static const evitem prmstrmsg[] = {
    { 1101, dactl::kedit, cktext, fdstr, evfield(evprmstr, message), 0, 0 },
};

static const evitem prmstrmisc[] = {
    { 1201, dactl::kedit, cktext, fdstr, evfield(evprmstr, defval), 0, 0 },
    { 1202, dactl::kedit, ckreq, fdstr, evfield(evprmstr, var), 0, 0 },
    { 1203, dactl::kedit, cktext, fdstr, evfield(evprmstr, title), 0, 0 },
    { 1204, dactl::kedit, cknum, fint, evfield(evprmstr, help), 0, 0 },
    { 1205, dactl::kcombo, cknum, fint, evfield(evprmstr, strtype), prmstrtypes, 0 },
};

static const evitem prmstrdir[] = {
    { 1304, dactl::kcheck, cknum, fint, evfield(evprmstr, makedir), 0, 0 },
    { 1302, dactl::kcheck, cknum, fint, evfield(evprmstr, chkspace), 0, 0 },
    { 1303, dactl::kedit, cknumtext, fdstr, evfield(evprmstr, space), 0, 0 },
};

// The last number of a row must match the length of its item array.
static const evtabdef prmstrtabs[] = {
    { "TDEVPRMSTRMSG", prmstrmsg, 1 },
    { "TDEVPRMSTRMISC", prmstrmisc, 5 },
    { "TDEVPRMSTRDIR", prmstrdir, 3 },
};

evpage* evprmstrpage()
{
    return maketabbedpage("DLGEVPRMSTR", prmstrtabs, 3);
}

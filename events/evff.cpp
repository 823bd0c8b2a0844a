/*
 * Describes a file search event for the summary line, the variable list, the record format and the
 * edit page. The fields method passes the settings one by one to a visitor, and the item tables
 * tie the same members to dialog controls. The value of from picks the sub-page, so the directory
 * and the drive boxes appear only with the choice that uses them.
 */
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
    // The chain fixes the order in which f meets the fields, and it stops at the first one f
    // refuses.
    return f->num(advise) && f->num(from) && f->num(cddrives) && f->num(localdrives)
        && f->num(netdrives) && f->num(subdirs) && f->text(retvar) && f->text(pathvar)
        && f->text(dir) && f->text(spec);
}

// The edit page: where the search starts chooses the fields below.
#include "evpage.h"

static const char* const ffadvise[] = { "Do it quietly", "Display progress", "Allow user to browse", 0 };
static const char* const fffrom[] = { "A specific directory", "Directories in PATH", "All drives", 0 };

static const evitem ffitems[] = {
    { 146, dactl::kcombo, cknum, fint, evfield(evff, advise), ffadvise, 0 },
    { 147, dactl::kcombo, cknum, fint, evfield(evff, from), fffrom, 0 },
    { 143, dactl::kcheck, cknum, fint, evfield(evff, subdirs), 0, 0 },
    { 142, dactl::kedit, ckreq, fdstr, evfield(evff, spec), 0, 0 },
    { 145, dactl::kedit, cktext, fdstr, evfield(evff, retvar), 0, 0 },
    { 144, dactl::kedit, cktext, fdstr, evfield(evff, pathvar), 0, 0 },
};

static const evitem ffdiritems[] = {
    { 152, dactl::kedit, ckreq, fdstr, evfield(evff, dir), 0, 0 },
};

static const evitem ffdriveitems[] = {
    { 148, dactl::kcheck, cknum, fint, evfield(evff, localdrives), 0, 0 },
    { 149, dactl::kcheck, cknum, fint, evfield(evff, netdrives), 0, 0 },
    { 150, dactl::kcheck, cknum, fint, evfield(evff, cddrives), 0, 0 },
};

// "Directories in PATH" (1) has no sub-page.
static const evsubdef ffsubs[] = {
    { "DLGEVFFAUX01", ffdiritems, 1 },
    { 0, 0, 0 },
    { "DLGEVFFAUX02", ffdriveitems, 3 },
};

// 6 and 3 are the lengths of ffitems and ffsubs; 147 is the combo bound to from, whose value 2
// selects DLGEVFFAUX02.
static const evswitchdef ffswitch = { "DLGEVFF", ffitems, 6, 110, 147, evfield(evff, from),
    ffsubs, 3, 22, "EVFF", 155 };

evpage* evffpage()
{
    return makeswitchpage(ffswitch);
}

/*
 * Stores two flags and six variable names, which the page's table binds straight to the members.
 * Saving writes the flags first and then the names in array order, and loading reads them back in
 * that same order.
 */
#include "evaskui.h"

const char* evaskui::summary()
{
    return "AskUserInfo(...)";
}

void evaskui::copyfrom(const event* other)
{
    const evaskui* o = static_cast<const evaskui*>(other);
    saveinfo = o->saveinfo;
    flag2 = o->flag2;
    for (int i = 0; i < nvars; i++)
        vars[i].assign(o->vars[i]);
}

int evaskui::savefields(obstrm* s)
{
    if (!s->writeint(saveinfo) || !s->writeint(flag2))
        return 0;
    for (int i = 0; i < nvars; i++)
        if (!s->writedstr(vars[i]))
            return 0;
    return 1;
}

// Stops at the first failed read and returns 0, with the fields read before it already
// overwritten.
int evaskui::loadfields(ibstrm* s)
{
    if (!s->readint(&saveinfo) || !s->readint(&flag2))
        return 0;
    for (int i = 0; i < nvars; i++)
        if (!s->readdstr(&vars[i]))
            return 0;
    return 1;
}

void evaskui::declarevars(varcollector* c)
{
    // Each of the six slots is declared without a test for an empty name.
    for (int i = 0; i < nvars; i++)
        c->declaretext(vars[i].text());
}

// The edit page.
#include "evpage.h"

static const evitem askuiitems[] = {
    { 118, dactl::kcheck, cknum, fint, evfield(evaskui, saveinfo), 0, 0 },
    { 119, dactl::kcheck, cknum, fint, evfield(evaskui, flag2), 0, 0 },
    { 120, dactl::kedit, cktext, fdstr, evfield(evaskui, vars[0]), 0, 0 },
    { 121, dactl::kedit, cktext, fdstr, evfield(evaskui, vars[1]), 0, 0 },
    { 122, dactl::kedit, cktext, fdstr, evfield(evaskui, vars[2]), 0, 0 },
    { 123, dactl::kedit, cktext, fdstr, evfield(evaskui, vars[3]), 0, 0 },
    { 124, dactl::kedit, cktext, fdstr, evfield(evaskui, vars[4]), 0, 0 },
    { 125, dactl::kedit, cktext, fdstr, evfield(evaskui, vars[5]), 0, 0 },
};

// The 8 is the row count of askuiitems and must change with the table.
evpage* evaskuipage()
{
    return new (std::nothrow) evitempage("DLGEVASKUI", askuiitems, 8);
}

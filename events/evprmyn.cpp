/*
 * Describes the yes/no prompt for the stream and the edit page, whose item table covers the same
 * three members.
 */
#include "evprmyn.h"

const char* evprmyn::summary()
{
    return fmtsummary("%s = PromptYesNo(...)", var.text());
}

int evprmyn::fields(evfields* f)
{
    // This order is the stream format, so saved events depend on it.
    return f->num(help) && f->text(prompt) && f->text(var);
}

// The edit page.
#include "evpage.h"

static const evitem prmynitems[] = {
    { 161, dactl::kedit, cknum, fint, evfield(evprmyn, help), 0, 0 },
    { 158, dactl::kedit, cktext, fdstr, evfield(evprmyn, prompt), 0, 0 },
    { 162, dactl::kedit, ckreq, fdstr, evfield(evprmyn, var), 0, 0 },
};

evpage* evprmynpage()
{
    return new (std::nothrow) evitempage("DLGEVPRMYN", prmynitems, 3);
}

/*
 * Handles an event with one input path and two result variables, which are both declared as text.
 */
#include "evsplt.h"

const char* evsplt::summary()
{
    return fmtsummary("SplitPath(%s)", path.text());
}

void evsplt::declarevars(varcollector* c)
{
    c->declaretext(dirvar.text());
    c->declaretext(namevar.text());
}

int evsplt::fields(evfields* f)
{
    // The stream holds the path first, then the directory variable, then the file name variable;
    // older streams rely on it.
    return f->text(path) && f->text(dirvar) && f->text(namevar);
}

// The edit page.
#include "evpage.h"

static const evitem spltitems[] = {
    { 167, dactl::kedit, ckreq, fdstr, evfield(evsplt, path), 0, 0 },
    { 168, dactl::kedit, cktext, fdstr, evfield(evsplt, dirvar), 0, 0 },
    { 169, dactl::kedit, cktext, fdstr, evfield(evsplt, namevar), 0, 0 },
};

evpage* evspltpage()
{
    return new (std::nothrow) evitempage("DLGEVSPLITPATH", spltitems, 3);
}

#include "evautox.h"

const char* evautox::summary()
{
    return "ModifyDOSFile()";
}

int evautox::fields(evfields* f)
{
    return f->text(autox) && f->num(config) && f->num(silent) && f->num(append);
}

// The edit page.
#include "evpage.h"

static const evitem autoxitems[] = {
    { 101, dactl::kedit, cktext, fdstr, evfield(evautox, autox), 0, 0 },
    { 102, dactl::kcheck, cknum, fint, evfield(evautox, config), 0, 0 },
    { 103, dactl::kcheck, cknum, fint, evfield(evautox, silent), 0, 0 },
    { 104, dactl::kcheck, cknum, fint, evfield(evautox, append), 0, 0 },
};

evpage* evautoxpage()
{
    return new (std::nothrow) evitempage("DLGEVAUTOX", autoxitems, 4);
}

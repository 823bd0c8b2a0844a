#include "evwelcome.h"

const char* evwelcome::summary()
{
    return "Welcome(...)";
}

int evwelcome::fields(evfields* f)
{
    return f->text(text) && f->num(sfm);
}

// The edit page.
#include "evpage.h"

static const evitem welcomeitems[] = {
    { 101, dactl::kedit, cktext, fdstr, evfield(evwelcome, text), 0, 0 },
    { 102, dactl::kcheck, cknum, fint, evfield(evwelcome, sfm), 0, 0 },
};

evpage* evwelcomepage()
{
    return new (std::nothrow) evitempage("DLGEVWELCOME", welcomeitems, 2);
}

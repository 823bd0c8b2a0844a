#include "evwelcome.h"

#include "srcwriter.h"
#include "strassign.h"

const char* evwelcome::summary()
{
    return "Welcome(...)";
}

int evwelcome::fields(evfields* f)
{
    return f->text(text) && f->num(sfm);
}

// The runtime's welcome dialog with this text; with the single-file mode the
// installer then stays in that mode instead of going on with the script.
int evwelcome::emitcode(srcwriter* w)
{
    w->line("welstruct LOCALws;");
    w->linef("LOCALws.sfm = %d;", sfm);
    w->line(strassign("LOCALws.msg", text.text(), w->vars));
    w->beginswitch("welcome(LOCALws)");
    w->begincase("wlok", 0);
    w->linef("return %d;", 1);
    w->endcase(0, 0);
    w->begincase("wlquit", 0);
    w->linef("return %d;", 0);
    w->endcase(0, 0);
    w->endswitch();
    if (!sfm)
        return 1;
    w->line("instsf();");
    w->line("*PARAMr = exstay;");
    w->linef("return %d;", 0);
    return 0;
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

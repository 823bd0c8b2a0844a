/*
 * Stores the DOS-file lines with three flags, and writes the installer source that applies them.
 */
#include "evautox.h"

#include "srcwriter.h"

const char* evautox::summary()
{
    return "ModifyDOSFile()";
}

int evautox::fields(evfields* f)
{
    return f->text(autox) && f->num(config) && f->num(silent) && f->num(append);
}

// The runtime evaluates the lines from the catalogue's copy of this event and
// hands them to its DOS-file routine.
int evautox::emitcode(srcwriter* w)
{
    // The generated code returns 0 before calling moddos when evalt fails on the text.
    w->line("stcpath LOCALp;");
    w->line("moddosstruct LOCALmd;");
    w->line("");
    w->line("if (!evalt(((evautox*)zqd.vs[PARAMi])->autox, &LOCALp))");
    w->line("{");
    w->line("   return 0;");
    w->line("}");
    // The flags are written as literals when the source is generated, so append = 1 gives
    // "LOCALmd.isappend = 1;", whereas the text is fetched from the event and evaluated at run
    // time.
    w->linef("LOCALmd.iscfig = %d;", config);
    w->linef("LOCALmd.issilent = %d;", silent);
    w->linef("LOCALmd.isappend = %d;", append);
    w->line("LOCALmd.addp.set(LOCALp);");
    w->line("return moddos(LOCALmd);");
    return 0;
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

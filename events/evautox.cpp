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
    w->line("stcpath LOCALp;");
    w->line("moddosstruct LOCALmd;");
    w->line("");
    w->line("if (!evalt(((evautox*)zqd.vs[PARAMi])->autox, &LOCALp))");
    w->line("{");
    w->line("   return 0;");
    w->line("}");
    w->linef("LOCALmd.iscfig = %d;", config);
    w->linef("LOCALmd.issilent = %d;", silent);
    w->linef("LOCALmd.isappend = %d;", append);
    w->line("LOCALmd.addp.set(LOCALp);");
    w->line("return moddos(LOCALmd);");
    return 0;
}

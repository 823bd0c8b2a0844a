#include "evautox.h"

const char* evautox::summary()
{
    return "ModifyDOSFile()";
}

int evautox::fields(evfields* f)
{
    return f->text(autox) && f->num(config) && f->num(silent) && f->num(append);
}

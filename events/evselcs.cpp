/*
 * Emits a direct return of selcomps() and then answers 0.
 */
#include "evselcs.h"

#include "srcwriter.h"

const char* evselcs::summary()
{
    return "SelectComponents(...)";
}

int evselcs::emitcode(srcwriter* w)
{
    w->line("return selcomps();");
    return 0;
}

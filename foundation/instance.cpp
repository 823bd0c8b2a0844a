/*
 * Keeps one module handle, looked up on first use unless set.
 */
#include "instance.h"

#include <windows.h>

static HINSTANCE inst = 0;

void* appinst()
{
    if (!inst)
        inst = GetModuleHandleA(0);
    return inst;
}

void setappinst(void* instance)
{
    inst = (HINSTANCE)instance;
}

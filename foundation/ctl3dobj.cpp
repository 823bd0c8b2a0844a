/*
 * Binds ctl3d32.dll at run time and shares it through one use count. The first reg loads and
 * registers the library, later ones only raise the count, and the unreg that brings it to zero
 * undoes the registration. Entry points are looked up at each use, so without the library
 * subclassing does nothing.
 */
#include "ctl3dobj.h"
#include "fpath.h"
#include "instance.h"

ctl3dobj ctl3d;

namespace {

int uses = 0;
HMODULE module = 0;
const char dllname[] = "ctl3d32.dll";

typedef BOOL(WINAPI* instfn)(HINSTANCE);
typedef BOOL(WINAPI* wndfn)(HWND);

FARPROC entry(const char* name)
{
    return module ? GetProcAddress(module, name) : 0;
}

}

int ctl3dobj::loaded()
{
    return module != 0;
}

int ctl3dobj::reg()
{
    registered = 1;
    if (++uses > 1)
        return 1;
    stcpath dll;
    if (!dll.setsysdir() || !dll.join(dll.get(), dllname) || !dll.exists())
        return 0;
    module = LoadLibraryA(dllname);
    if (!module)
        return 0;
    HINSTANCE inst = (HINSTANCE)appinst();
    instfn regfn = (instfn)entry("Ctl3dRegister");
    if (!regfn || !regfn(inst))
        return 0;
    instfn autofn = (instfn)entry("Ctl3dAutoSubclass");
    return autofn ? autofn(inst) != 0 : 0;
}

void ctl3dobj::unreg()
{
    registered = 0;
    if (--uses > 0)
        return;
    // Set back to 0 in case an extra unreg took the count below it; the next reg then counts as
    // the first.
    uses = 0;
    instfn unregfn = (instfn)entry("Ctl3dUnregister");
    if (module && unregfn) {
        unregfn((HINSTANCE)appinst());
        FreeLibrary(module);
        module = 0;
    }
}

void ctl3dobj::subclassctl(HWND control)
{
    wndfn fn = (wndfn)entry("Ctl3dSubclassCtl");
    if (fn)
        fn(control);
}

// Fonts and self-registering COM servers.
#include "installr.h"
#include "launcher.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

int installr::addfont(const char* path)
{
    if (!AddFontResourceA(path)) {
        report("Unable to install font");
        return 0;
    }
    // A window that does not answer must not hold up the installation.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    log->fontadded(path);
    return 1;
}

int installr::selfregister(const char* path, int reg)
{
    const char* sw = reg ? "/reg" : "/unreg";
    const char* failed = reg ? "Unable to register OLE2 server %s" : "Unable to unregister OLE2 server %s";
    const char* entry = reg ? "DllRegisterServer" : "DllUnregisterServer";
    size_t n = strlen(path);
    if (n >= 4 && !_stricmp(path + n - 4, ".exe")) {
        // Quoted, so that a blank in the path cannot start another program.
        // It has registered when it ended with code 0; the installer's
        // windows keep painting meanwhile.
        proccmd c;
        c.show = SW_HIDE;
        int k = snprintf(c.cmdline, sizeof c.cmdline, "\"%s\" %s", path, sw);
        int code = 1;
        if (k < 0 || k >= (int)sizeof c.cmdline || !runwaitexit(&c, &code) || code != 0) {
            report(failed, path);
            return 0;
        }
        return 1;
    }
    HMODULE lib = LoadLibraryA(path);
    typedef HRESULT(STDAPICALLTYPE * serverfn)();
    serverfn fn = lib ? (serverfn)(void*)GetProcAddress(lib, entry) : 0;
    if (!fn) {
        if (lib)
            FreeLibrary(lib);
        report(failed, path);
        return 0;
    }
    // The server says whether it wrote (or removed) its registration.
    HRESULT hr = fn();
    FreeLibrary(lib);
    if (FAILED(hr)) {
        report(failed, path);
        return 0;
    }
    return 1;
}

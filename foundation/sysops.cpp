/*
 * Asks Windows to restart, or schedules a file replacement for the next start.
 */
#include "sysops.h"
#include "fpath.h"
#include "token.h"

#include <windows.h>

sysops& sysops::instance()
{
    static sysops* one = new sysops;
    return *one;
}

void sysops::reboot()
{
    HANDLE token = INVALID_HANDLE_VALUE;
    // On NT systems a restart needs this privilege enabled in the process token; the restart is
    // attempted even when the token cannot be opened.
    if (opentoken(&token, TOKEN_WRITE))
        setprivilege(&token, "SeShutdownPrivilege", 1);
    ExitWindowsEx(EWX_REBOOT, 0);
    closetoken(&token);
}

void sysops::replaceonreboot(const abspath& source, const abspath& destination)
{
    if (MoveFileExA(source.get(), destination.get(),
                    MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING))
        return;
    // Systems without the delayed move carry out the "rename" section of
    // wininit.ini at start-up; it wants short names.
    stcpath src, dst;
    if (!src.set(source.get()) || !dst.set(destination.get()))
        return;
    // Shortening works on copies, so a failed shortpath leaves the full name in src or dst.
    stcpath s(src.get()), d(dst.get());
    if (s.shortpath())
        src.set(s.get());
    if (d.shortpath())
        dst.set(d.get());
    // In this section the destination is the key and the source its value.
    WritePrivateProfileStringA("rename", dst.get(), src.get(), "wininit.ini");
}

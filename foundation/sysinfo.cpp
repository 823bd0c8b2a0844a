#include "sysinfo.h"
#include "keypath.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

sysinfo si;

const char* sysinfo::cvkey() const
{
    if (platform == win32s)
        return 0;
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
}

// The shell named by the unnamed value of the WinLogon key: 1 when it can be
// read and is not Program Manager.
int sysinfo::winlogonshell() const
{
    char name[maxpath];
    snprintf(name, sizeof name, "%s\\WinLogon", cvkey());
    keypath k(keypath::hklm, name);
    char shell[maxpath];
    // A name too long for the buffer is no Program Manager either.
    return k.gettext("", shell, sizeof shell) && _stricmp(shell, "progman.exe") != 0;
}

void sysinfo::detect()
{
    OSVERSIONINFOA vi;
    ZeroMemory(&vi, sizeof vi);
    vi.dwOSVersionInfoSize = sizeof vi;
    GetVersionExA(&vi);
    major = (int)vi.dwMajorVersion;
    minor = (int)vi.dwMinorVersion;
    if (vi.dwPlatformId == VER_PLATFORM_WIN32s) {
        platform = win32s;
        shellcapable = 0;
        newshell = 0;
    } else if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        platform = nt;
        if (major >= 4) {
            shellcapable = 1;
            newshell = 1;
        } else {
            shellcapable = (major == 3 && minor > 50);
            newshell = winlogonshell();
        }
    } else {
        platform = win95;
        shellcapable = 1;
        newshell = 1;
    }
}

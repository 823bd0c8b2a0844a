#include "sysinfo.h"

#include <windows.h>

sysinfo si;

const char* sysinfo::cvkey() const
{
    if (platform == win32s)
        return 0;
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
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
            newshell = 0;   // completed with the registry layer: the WinLogon shell value
        }
    } else {
        platform = win95;
        shellcapable = 1;
        newshell = 1;
    }
}

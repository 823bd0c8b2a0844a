// The platform probe: which Windows, and whether its shell is the new one.
#pragma once

class sysinfo {
public:
    enum { nt = 0, win95 = 1, win32s = 2 };
    int platform = 0;
    int shellcapable = 0;   // dialogs are drawn in the 3-D look
    int newshell = 0;       // the desktop shell is not Program Manager
    int major = 0;
    int minor = 0;

    void detect();
    const char* cvkey() const;   // the current-version key, null for Win32s
private:
    int winlogonshell() const;
};

// The one instance, filled at start-up and read-only afterwards.
extern sysinfo si;

// The entry of quarn.exe.
#include "application.h"

// The static objects outlive the entry; this one frees what start-up loaded
// after the entry has returned.
static struct exitguard {
    ~exitguard() { staticexit(); }
} guard;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdline, int)
{
    return apprun(instance, cmdline) ? 0 : 1;
}

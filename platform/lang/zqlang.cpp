// A language support library placeholder: loads and does nothing, so that an
// installer that loads it by name finds a real library.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

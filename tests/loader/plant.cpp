// A foreign decompressor: it leaves "planted.ran" in the current folder when
// it is loaded and decompresses nothing.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE h = CreateFileA("planted.ran", GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) int WINAPI ZpkUnzOpen(void*, int) { return 10; }
extern "C" __declspec(dllexport) int WINAPI ZpkUnzRead(void*, int) { return -1; }
extern "C" __declspec(dllexport) int WINAPI ZpkUnzClose(void) { return 10; }

/* A program that registers itself: it writes its command line to a file
   beside itself, so the test can see how it was started, and ends with
   code 0 (3 for a copy whose name holds "fail"). */
#include <windows.h>
#include <string.h>

int WINAPI WinMain(HINSTANCE h, HINSTANCE p, LPSTR cmd, int show)
{
    (void)h; (void)p; (void)cmd; (void)show;
    char path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameA(0, path, MAX_PATH);
    if (!n || n >= MAX_PATH)
        return 1;
    strcat(path, ".args");
    const char* line = GetCommandLineA();
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    DWORD done;
    WriteFile(f, line, (DWORD)strlen(line), &done, 0);
    CloseHandle(f);
    /* A copy whose name holds "fail" ends as a registration that failed. */
    path[n] = 0;
    return strstr(path, "fail") ? 3 : 0;
}

// Answers the "Make Project" prompt of another program the way an author
// would: Launch, then OK once the compiler has made a "zqmain.exe" newer
// than the source; Cancel when that takes longer than the time-out.
//
//     answer USERDIR [SECONDS]
//
// Exit code 0 when it answered OK, 1 when it cancelled or found no prompt.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

static ULONGLONG writetime(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return 0;
    return ((ULONGLONG)a.ftLastWriteTime.dwHighDateTime << 32) | a.ftLastWriteTime.dwLowDateTime;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: answer USERDIR [SECONDS]\n");
        return 2;
    }
    char exe[MAX_PATH], cpp[MAX_PATH];
    snprintf(exe, sizeof exe, "%s\\zqmain.exe", argv[1]);
    snprintf(cpp, sizeof cpp, "%s\\zqtcom.cpp", argv[1]);
    DWORD limit = (argc > 2 ? atoi(argv[2]) : 240) * 1000;
    DWORD start = GetTickCount();
    HWND box = 0;
    while (!(box = FindWindowA(0, "Make Project"))) {
        if (GetTickCount() - start > limit)
            return 1;
        Sleep(50);
    }
    // The prompt's buttons are its first three: Launch, OK, Cancel.
    const int launch = 103, ok = 104, cancel = 105;
    PostMessageA(box, WM_COMMAND, launch, 0);
    while (writetime(exe) <= writetime(cpp)) {
        if (GetTickCount() - start > limit || !IsWindow(box)) {
            PostMessageA(box, WM_COMMAND, cancel, 0);
            return 1;
        }
        Sleep(100);
    }
    PostMessageA(box, WM_COMMAND, ok, 0);
    return 0;
}

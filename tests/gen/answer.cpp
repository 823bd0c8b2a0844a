// Runs a program and answers its "Make Project" prompt the way an author
// would: Launch, then OK once the compiler has made a "zqmain.exe" newer than
// the source; Cancel when that takes longer than the time-out. Only the
// started program's prompt is answered (other tests may show theirs).
//
//     answer USERDIR SECONDS PROGRAM [ARGUMENTS...]
//
// Exit code: 0 when the prompt was answered with OK and the program ended
// with 0; 1 otherwise.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include "resource.h"

static ULONGLONG writetime(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return 0;
    return ((ULONGLONG)a.ftLastWriteTime.dwHighDateTime << 32) | a.ftLastWriteTime.dwLowDateTime;
}

struct search {
    DWORD pid;
    HWND found;
};

static BOOL CALLBACK findprompt(HWND h, LPARAM lp)
{
    search* s = (search*)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char caption[32];
    if (pid == s->pid && GetWindowTextA(h, caption, sizeof caption) && !strcmp(caption, "Make Project")) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

// What the program shows, for a failure: its top-level windows and their
// items' texts.
static BOOL CALLBACK listitem(HWND h, LPARAM)
{
    char text[256];
    if (GetWindowTextA(h, text, sizeof text) && text[0])
        fprintf(stderr, "    | %s\n", text);
    return TRUE;
}

static BOOL CALLBACK listwindow(HWND h, LPARAM lp)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != (DWORD)lp || !IsWindowVisible(h))
        return TRUE;
    char text[256] = "", cls[64] = "";
    GetWindowTextA(h, text, sizeof text);
    GetClassNameA(h, cls, sizeof cls);
    fprintf(stderr, "  window \"%s\" (%s)\n", text, cls);
    EnumChildWindows(h, listitem, 0);
    return TRUE;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: answer USERDIR SECONDS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    char exe[MAX_PATH], cpp[MAX_PATH];
    snprintf(exe, sizeof exe, "%s\\zqmain.exe", argv[1]);
    snprintf(cpp, sizeof cpp, "%s\\zqtcom.cpp", argv[1]);
    DWORD limit = atoi(argv[2]) * 1000;
    // The program quoted; its arguments as they are (quarn's tokens are
    // separated by blanks and take no quotes).
    std::string cmd = std::string("\"") + argv[3] + "\"";
    for (int i = 4; i < argc; i++)
        cmd += std::string(" ") + argv[i];
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(0, &cmd[0], 0, 0, FALSE, 0, 0, 0, &si, &pi)) {
        fprintf(stderr, "cannot start %s\n", cmd.c_str());
        return 1;
    }
    CloseHandle(pi.hThread);
    // the prompt's three buttons, in the message box's row
    const int launch = idc_msgbutton, ok = idc_msgbutton + 1, cancel = idc_msgbutton + 2;
    DWORD start = GetTickCount();
    int state = 0;          // 0 no prompt yet, 1 launched, 2 answered OK, 3 cancelled
    search s = {pi.dwProcessId, 0};
    while (WaitForSingleObject(pi.hProcess, 100) == WAIT_TIMEOUT) {
        int late = GetTickCount() - start > limit;
        if (state == 0) {
            s.found = 0;
            EnumWindows(findprompt, (LPARAM)&s);
            if (s.found) {
                PostMessageA(s.found, WM_COMMAND, launch, 0);
                state = 1;
            } else if (late) {
                break;
            }
        } else if (state == 1) {
            if (writetime(exe) > writetime(cpp)) {
                PostMessageA(s.found, WM_COMMAND, ok, 0);
                state = 2;
            } else if (late) {
                PostMessageA(s.found, WM_COMMAND, cancel, 0);
                state = 3;
            }
        } else if (late) {
            break;
        }
    }
    DWORD code = 1;
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
        fprintf(stderr, "the program did not end; it shows:\n");
        EnumWindows(listwindow, (LPARAM)pi.dwProcessId);
        TerminateProcess(pi.hProcess, 1);
    }
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    fprintf(stderr, "prompt %s, exit code %lu\n", state == 2 ? "answered OK" : state ? "cancelled" : "not seen",
            (unsigned long)code);
    return state == 2 && code == 0 ? 0 : 1;
}

// A small helper the system tests and their Python peers run as a child or
// under other names: it answers on standard output and through its exit code.
//   detect                     print the platform probe's fields and the common-files folder
//   exit N                     end with code N
//   hold MARKER EVENT          write MARKER, wait (at most a minute) for the named
//                              event, write MARKER.done
//   window CLASS TITLE MS MARKER  show a top-level window for MS milliseconds,
//                              write MARKER when it is gone
//   iniwrite FILE              write the peer's fixed settings
//   iniread FILE SECTION KEY   print the value as text, int and long
//   ftime FILE [Y M D H MI S]  set the file's time (when given), print it as read back
//   attr FILE [N]              set the attributes (when given), print them as read back
//   rmtree DIR [CWD]           remove a tree (from the current folder CWD), print the result
//   clear DIR [CWD]            empty a folder (from the current folder CWD), print the result
//   replaceonreboot SRC DST    record the replacement of DST by SRC at the next restart
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include "filetime.h"
#include "fpath.h"
#include "inifile.h"
#include "sysinfo.h"
#include "sysops.h"

namespace {

void touch(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "w");
    if (f)
        fclose(f);
}

int hold(const char* marker, const char* event)
{
    touch(marker);
    HANDLE h = OpenEventA(SYNCHRONIZE, FALSE, event);
    if (!h)
        return 2;
    WaitForSingleObject(h, 60000);
    CloseHandle(h);
    touch(std::string(marker) + ".done");
    return 0;
}

const char* gonemarker = 0;

LRESULT CALLBACK wndproc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_TIMER) {
        DestroyWindow(w);
        return 0;
    }
    if (m == WM_DESTROY) {
        touch(gonemarker);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

int window(const char* cls, const char* title, int ms, const char* marker)
{
    gonemarker = marker;
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = wndproc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = cls;
    if (!RegisterClassA(&wc))
        return 2;
    HWND w = CreateWindowA(cls, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, wc.hInstance, 0);
    if (!w)
        return 3;
    ShowWindow(w, SW_SHOW);
    SetTimer(w, 1, ms, 0);
    MSG m;
    while (GetMessageA(&m, 0, 0, 0) > 0)
        DispatchMessageA(&m);
    return 0;
}

int iniwrite(const char* name)
{
    stcpath f(name);
    int ok = iniwritestr(f, "general", "dirinc", "c:\\include dir")
          && iniwriteint(f, "history", "state", 2)
          && iniwritelong(f, "history", "x", -120L)
          && iniwritestrn(f, "compiler-path", 0, "c:\\cc\\bin\\cc.exe")
          && iniwriteintn(f, "compiler-pext", 1, 17);
    return ok ? 0 : 1;
}

int iniread(const char* name, const char* section, const char* key)
{
    stcpath f(name);
    char buf[inivaluesize];
    inireadstr(f, section, key, buf, "<none>");
    printf("%s|%d|%ld\n", buf, inireadint(f, section, key, -1), inireadlong(f, section, key, -1));
    return 0;
}

}

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc < 2)
        return 100;
    const char* cmd = argv[1];
    if (!strcmp(cmd, "detect") && argc == 2) {
        si.detect();
        stcpath common;
        common.setcommondir();
        printf("%d %d %d %d %d\n%s\n", si.platform, si.shellcapable, si.newshell, si.major, si.minor,
               common.get());
        return 0;
    }
    if (!strcmp(cmd, "exit") && argc == 3)
        return atoi(argv[2]);
    if (!strcmp(cmd, "hold") && argc == 4)
        return hold(argv[2], argv[3]);
    if (!strcmp(cmd, "window") && argc == 6)
        return window(argv[2], argv[3], atoi(argv[4]), argv[5]);
    if (!strcmp(cmd, "iniwrite") && argc == 3)
        return iniwrite(argv[2]);
    if (!strcmp(cmd, "iniread") && argc == 5)
        return iniread(argv[2], argv[3], argv[4]);
    if (!strcmp(cmd, "replaceonreboot") && argc == 4) {
        sysops::instance().replaceonreboot(conpath(argv[2]), conpath(argv[3]));
        return 0;
    }
    if (!strcmp(cmd, "ftime") && (argc == 3 || argc == 9)) {
        conpath f(argv[2]);
        if (argc == 9) {
            filetime t;
            WORD* fields[] = { &t.wYear, &t.wMonth, &t.wDay, &t.wHour, &t.wMinute, &t.wSecond };
            for (int i = 0; i < 6; i++)
                *fields[i] = (WORD)atoi(argv[3 + i]);
            if (!f.setftime(t))
                return 1;
        }
        filetime t;
        if (!f.getftime(&t))
            return 2;
        printf("%d %d %d %d %d %d %d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
               t.wMilliseconds);
        return 0;
    }
    if (!strcmp(cmd, "attr") && (argc == 3 || argc == 4)) {
        conpath f(argv[2]);
        if (argc == 4 && f.setattr(atoi(argv[3])) != 0)
            return 1;
        int a;
        if (f.getattr(&a) != 0)
            return 2;
        printf("%d\n", a);
        return 0;
    }
    if ((!strcmp(cmd, "rmtree") || !strcmp(cmd, "clear")) && (argc == 3 || argc == 4)) {
        if (argc == 4 && !SetCurrentDirectoryA(argv[3]))
            return 3;
        conpath p(argv[2]);
        printf("%d\n", !strcmp(cmd, "rmtree") ? p.rmtree() : p.clear());
        return 0;
    }
    return 100;
}

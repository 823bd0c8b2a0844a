// The program the Python peers drive: makes the fixture project into a
// package and writes what the document recorded of it as JSON.
//     mkpeer DIR LAYOUT [make|remake [RUNDIR]]
// LAYOUT: files, stream, floppy-files, floppy-stream (tiny diskettes).
// RUNDIR in place of DIR\run.
//     mkpeer DIR again              DIR\p.inf made once more (Make)
//     mkpeer DIR diskset DRIVE      Build Disk Set onto the drive letter
//     mkpeer DIR zip [insideproject] Zip with the program folder's quarn.ini
//                                   (insideproject: the run directory is DIR)
//     mkpeer DIR fixture            the project only, for quarn -m
//     mkpeer DIR fixture-insrc      the same, stored as they are and made
//                                   into DIR\src, among the sources
//     mkpeer answer SECONDS [press:CAPTION=N ...] PROGRAM [ARGUMENTS...]
//                                   runs PROGRAM, answers each of its message
//                                   boxes with its first button (with button
//                                   N, from 0, for a box captioned CAPTION)
//                                   and ends with its exit code (99: it was
//                                   still running after SECONDS and was ended)
//     mkpeer DIR sample SRCDIR      DIR\\sample.inf over SRCDIR's readme and its files folder
// Every message box is answered with its first button; its caption and text
// go to the standard error, with the drive's files before each "Insert Disk".
#include <windows.h>
#include <winioctl.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <utility>
#include <vector>
#include "build.h"
#include "evfile.h"
#include "evkind.h"
#include "dlgprog.h"
#include "resource.h"
#include "mkfix.h"
#include "sysinfo.h"
#include "zqdoc.h"

// Wine's mount manager defines a drive letter of a given type over a Unix
// folder (or removes it with the type DRIVE_NO_ROOT_DIR): the tests' stand-in
// for a diskette drive.
struct unixdrive {
    ULONG size;
    ULONG type;
    ULONG fstype;
    DWORD serial;
    ULONGLONG unixdev;
    WCHAR letter;
    USHORT mountpoint;
    USHORT device;
    USHORT label;
};

static int definedrive(char letter, const char* unixdir, int type)
{
    char buf[1024] = {};
    unixdrive* d = (unixdrive*)buf;
    d->size = sizeof(unixdrive);
    d->type = type;
    d->letter = (WCHAR)tolower(letter);
    if (unixdir) {
        d->mountpoint = sizeof(unixdrive);
        strcpy(buf + d->mountpoint, unixdir);
        d->size += (ULONG)strlen(unixdir) + 1;
    }
    HANDLE h = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0);
    if (h == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "no mount manager: %lu\n", GetLastError());
        return 0;
    }
    DWORD n;
    DWORD code = CTL_CODE((ULONG)'m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
    BOOL ok = DeviceIoControl(h, code, buf, d->size, 0, 0, &n, 0);
    if (!ok)
        fprintf(stderr, "define failed: %lu\n", GetLastError());
    CloseHandle(h);
    return ok;
}

// The bundled sample: its files, the hard-disk style's folders below dir.
static int makesample(const std::string& dir, const char* src)
{
    initevkinds();
    if (!thedoc.newdoc("Sample App", (dir + "\\sample.inf").c_str()))
        return 0;
    // the readme and the files folder, not the project maker beside them
    evfile* e = new evfile;
    e->local.set((std::string(src) + "\\readme.txt").c_str());
    e->srcname.set("readme.txt");
    e->tgtname.set("readme.txt");
    thedoc.events.insertafter(thedoc.events.last(), e);
    e = new evfile;
    e->local.set((std::string("++") + src + "\\files\\*.*").c_str());
    e->srcdir.set("$s\\files");
    e->tgtdir.set("$i\\files");
    thedoc.events.insertafter(thedoc.events.last(), e);
    for (bsnode* st = thedoc.build->styles.first(); st; st = thedoc.build->styles.next(st))
        st->disks.insertafter(nullptr, new ddnode);
    thedoc.setstyle(0);
    return thedoc.save();
}

static char drive[4] = "q:\\";

static void listdrive(const std::string& dir)
{
    for (auto& n : filesbelow(dir)) {
        WIN32_FILE_ATTRIBUTE_DATA a;
        GetFileAttributesExA((dir + "\\" + n).c_str(), GetFileExInfoStandard, &a);
        fprintf(stderr, "FILE %s %lu\n", n.c_str(), a.nFileSizeLow);
    }
}

static LRESULT CALLBACK answerer(int code, WPARAM wp, LPARAM lp)
{
    HWND h = (HWND)wp;
    if (code == HCBT_ACTIVATE && h != appprogress.hwnd() && GetDlgItem(h, idc_msgtext)) {
        char caption[200] = "", text[1100] = "";
        GetWindowTextA(h, caption, sizeof caption);
        GetDlgItemTextA(h, idc_msgtext, text, sizeof text);
        for (char* p = text; *p; p++)
            if (*p == '\n' || *p == '\r')
                *p = ' ';
        fprintf(stderr, "BOX %s|%s\n", caption, text);
        if (strcmp(caption, "Insert Disk") == 0)
            listdrive(std::string(drive, 2));
        fflush(stderr);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(idc_msgbutton, BN_CLICKED), (LPARAM)GetDlgItem(h, idc_msgbutton));
    }
    return CallNextHookEx(0, code, wp, lp);
}

// The dialogs of another process that hold a message text: the program's
// own message boxes.
struct boxsearch {
    DWORD pid;
    std::vector<HWND>* seen;
    HWND found;
};

static BOOL CALLBACK findbox(HWND h, LPARAM lp)
{
    boxsearch* s = (boxsearch*)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    // (the progress dialog's lines have the same ids, but no button among them)
    char cls[32] = "";
    HWND first = GetDlgItem(h, idc_msgbutton);
    if (pid != s->pid || !IsWindowVisible(h) || !GetDlgItem(h, idc_msgtext) || !first
        || !GetClassNameA(first, cls, sizeof cls) || lstrcmpiA(cls, "Button") != 0)
        return TRUE;
    for (HWND w : *s->seen)
        if (w == h)
            return TRUE;
    s->found = h;
    return FALSE;
}

static int answerrun(int seconds, int argc, char** argv)
{
    std::vector<std::pair<std::string, int>> presses;
    for (; argc > 0 && strncmp(argv[0], "press:", 6) == 0; argc--, argv++) {
        const char* eq = strrchr(argv[0], '=');
        if (eq)
            presses.push_back({ std::string((const char*)argv[0] + 6, eq), atoi(eq + 1) });
    }
    if (argc < 1)
        return 98;
    std::string cmd = std::string("\"") + argv[0] + "\"";
    for (int i = 1; i < argc; i++)
        cmd += std::string(" ") + argv[i];
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(0, &cmd[0], 0, 0, FALSE, 0, 0, 0, &si, &pi)) {
        fprintf(stderr, "cannot start %s\n", cmd.c_str());
        return 98;
    }
    CloseHandle(pi.hThread);
    std::vector<HWND> seen;
    DWORD start = GetTickCount();
    while (WaitForSingleObject(pi.hProcess, 100) == WAIT_TIMEOUT) {
        if (GetTickCount() - start > (DWORD)seconds * 1000) {
            fprintf(stderr, "HUNG\n");
            TerminateProcess(pi.hProcess, 99);
            WaitForSingleObject(pi.hProcess, 10000);
            CloseHandle(pi.hProcess);
            return 99;
        }
        boxsearch b = { pi.dwProcessId, &seen, 0 };
        EnumWindows(findbox, (LPARAM)&b);
        if (!b.found)
            continue;
        seen.push_back(b.found);
        char caption[200] = "", text[1100] = "";
        GetWindowTextA(b.found, caption, sizeof caption);
        GetDlgItemTextA(b.found, idc_msgtext, text, sizeof text);
        for (char* p = text; *p; p++)
            if (*p == '\n' || *p == '\r')
                *p = ' ';
        fprintf(stderr, "BOX %s|%s\n", caption, text);
        fflush(stderr);
        int button = idc_msgbutton;
        for (auto& p : presses)
            if (p.first == caption)
                button = idc_msgbutton + p.second;
        PostMessageA(b.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(b.found, button));
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return (int)code;
}

static int writejson(const std::string& dir)
{
    std::string json = locationsjson();
    std::string out = dir + "\\locations.json";
    FILE* f = fopen(out.c_str(), "wb");
    if (!f || fwrite(json.data(), 1, json.size(), f) != json.size() || fclose(f) != 0)
        return 0;
    return 1;
}

int main(int argc, char** argv)
{
    if (argc >= 4 && strcmp(argv[1], "answer") == 0)
        return answerrun(atoi(argv[2]), argc - 3, argv + 3);
    if (argc >= 4 && strcmp(argv[1], "definedrive") == 0)
        return definedrive(argv[2][0], argc > 4 ? argv[4] : nullptr, atoi(argv[3])) ? 0 : 7;
    if (argc == 3 && strcmp(argv[1], "drivetype") == 0) {
        printf("%u\n", GetDriveTypeA(argv[2]));
        return 0;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: mkpeer DIR LAYOUT [make|remake]\n");
        return 2;
    }
    si.detect();
    std::string dir = argv[1], layout = argv[2];
    SetWindowsHookExA(WH_CBT, answerer, 0, GetCurrentThreadId());
    if (layout == "sample" && argc > 3)
        return makesample(dir, argv[3]) ? 0 : 3;
    if (layout == "again") {
        initevkinds();
        std::string inf = dir + "\\p.inf";
        if (!thedoc.load(inf.c_str())) {
            fprintf(stderr, "%s could not be read\n", inf.c_str());
            return 3;
        }
        thedoc.setpath(inf.c_str());
        int ok = makepackage(1);
        writejson(dir);
        return ok ? 0 : 4;
    }
    mkopts o;
    o.diskette = layout.rfind("floppy", 0) == 0 || layout == "diskset";
    o.selfextract = layout.find("stream") != std::string::npos;
    o.compressed = layout != "fixture-insrc";
    if (layout == "diskset") {
        o.clusters = 400;       // 200 KB diskettes: a few of them
    } else if (o.diskette) {
        o.clusters = 24;        // 12 KB diskettes: the files span disks
        o.clustersize = 512;
    }
    if (!makefixture(dir, o)) {
        fprintf(stderr, "the fixture could not be made\n");
        return 3;
    }
    if (layout == "fixture")
        return 0;
    if (layout == "fixture-insrc") {
        curstyle()->rundir.set((dir + "\\src").c_str());
        return thedoc.save() ? 0 : 3;
    }
    if ((layout == "zip" && argc > 3) || argc > 4) {
        curstyle()->rundir.set(layout == "zip" ? dir.c_str() : argv[4]);
        if (!thedoc.save())
            return 3;
    }
    if (layout == "diskset") {
        drive[0] = argc > 3 ? argv[3][0] : 'q';
        curstyle()->floppy = toupper(drive[0]) - 'A';
        int ok = builddisks();
        std::string json = locationsjson();
        FILE* f = fopen((dir + "\\locations.json").c_str(), "wb");
        if (f) {
            fwrite(json.data(), 1, json.size(), f);
            fclose(f);
        }
        return ok ? 0 : 8;
    }
    if (layout == "zip")
        return zippackage() ? 0 : 9;
    if (!makepackage(0)) {
        fprintf(stderr, "the make failed\n");
        return 4;
    }
    if (argc > 3 && strcmp(argv[3], "remake") == 0 && !makepackage(1)) {
        fprintf(stderr, "the second make failed\n");
        return 5;
    }
    return writejson(dir) ? 0 : 6;
}

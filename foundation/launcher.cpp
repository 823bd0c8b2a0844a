#include "launcher.h"
#include "fpath.h"
#include "msgpump.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

namespace {

int isfile(const char* p)
{
    DWORD a = GetFileAttributesA(p);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

int namesprogram(const char* p, int n)
{
    char t[maxpath];
    if (n + 4 >= maxpath)
        return 0;
    memcpy(t, p, n);
    t[n] = 0;
    if (isfile(t))
        return 1;
    strcpy(t + n, ".exe");
    return isfile(t);
}

int hasprogramext(const char* p, int n)
{
    static const char* const exts[] = { ".exe", ".com", ".bat", ".cmd" };
    for (const char* e : exts)
        if (n >= 4 && !_strnicmp(p + n - 4, e, 4))
            return 1;
    return 0;
}

// Where the folder part of the first n characters ends.
int folderend(const char* p, int n)
{
    while (n > 0 && p[n - 1] != '\\')
        n--;
    return n;
}

// The folder of the first n characters exists (a bare name is in the
// current folder).
int infolder(const char* p, int n)
{
    int cut = folderend(p, n);
    if (cut == 0)
        return 1;
    char t[maxpath];
    if (cut >= maxpath)
        return 0;
    memcpy(t, p, cut);
    t[cut] = 0;
    DWORD a = GetFileAttributesA(t);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The first n characters can be one path: no second drive, no characters
// that no name holds, and no blank followed by what starts an option.
int pathlike(const char* p, int n)
{
    for (int i = 0; i < n; i++) {
        char c = p[i];
        if ((c == ':' && i != 1) || c == '"' || c == '<' || c == '>' || c == '|' || c == '*' || c == '?')
            return 0;
        if (c == ' ' && i + 1 < n && (p[i + 1] == '-' || p[i + 1] == '/'))
            return 0;
    }
    return 1;
}

// The end of the first part that ends in a program's extension and names a
// program: its folder exists, or (needfolder clear) it reads as one path.
// -1 when there is none.
int extensionend(const char* p, int len, int needfolder)
{
    for (int i = 4; i <= len; i++)
        if ((i == len || p[i] == ' ') && hasprogramext(p, i)
            && (infolder(p, i) || (!needfolder && pathlike(p, i))))
            return i;
    return -1;
}

}

int quoteprogram(const char* cmdline, char* out, int size)
{
    int len = (int)strlen(cmdline);
    int prog = -1;
    if (cmdline[0] != '"') {
        for (int i = len; i > 0 && prog < 0; i--)
            if ((i == len || cmdline[i] == ' ') && cmdline[i - 1] != ' ' && namesprogram(cmdline, i))
                prog = i;
        // A program named with its extension is the one meant, even when it
        // or its folder is missing: it must fail to start, not let a program
        // higher up (c:\program.exe) start in its place. In the same folder
        // the existing program wins (c:\bin\zip -r out.exe), and a part that
        // cannot be one path is an argument (c:\zip -r c:\out\x.exe).
        int named = extensionend(cmdline, len, 0);
        if (named > prog && (prog < 0 || folderend(cmdline, prog) < folderend(cmdline, named)))
            prog = named;
    }
    if (prog < 0 || !memchr(cmdline, ' ', prog))
        return copybounded(out, size, cmdline);
    if (len + 3 > size)
        return 0;
    out[0] = '"';
    memcpy(out + 1, cmdline, prog);
    out[prog + 1] = '"';
    memcpy(out + prog + 2, cmdline + prog, len - prog + 1);
    return 1;
}

// What wakes a wait: all input; but a quit that the pump left in the queue
// for the outer loop would wake it at once on every pass, so once one is
// pending, posted messages wait for the end of the wait.
static DWORD wakemask()
{
    MSG m;
    if (PeekMessageA(&m, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        return QS_ALLINPUT & ~(QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
    return QS_ALLINPUT;
}

void procwait::idle()
{
    DWORD n = process ? 1 : 0;
    MsgWaitForMultipleObjectsEx(n, n ? &process : 0, INFINITE, wakemask(), MWMO_INPUTAVAILABLE);
}

int procwait::start(const proccmd* cmd)
{
    if (cmd->shellexecute) {
        SHELLEXECUTEINFOA se;
        ZeroMemory(&se, sizeof se);
        se.cbSize = sizeof se;
        se.fMask = SEE_MASK_NOCLOSEPROCESS;
        se.lpFile = cmd->cmdline;
        se.nShow = cmd->show;
        if (!ShellExecuteExA(&se))
            return 0;
        process = se.hProcess;
        return 1;
    }
    char line[sizeof cmd->cmdline + 2];
    if (!quoteprogram(cmd->cmdline, line, sizeof line))
        return 0;
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = (WORD)cmd->show;
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof pi);
    if (!CreateProcessA(0, line, 0, 0, FALSE, 0, 0, 0, &si, &pi))
        return 0;
    if (pi.hThread)
        CloseHandle(pi.hThread);
    process = pi.hProcess;
    return 1;
}

int procwait::run(const proccmd* cmd)
{
    process = 0;
    if (!begin())
        return 0;
    running = 1;
    if (!start(cmd)) {
        running = 0;
        end();
        return 0;
    }
    for (;;) {
        pumpmessages(1);
        poll();
        if (!running)
            break;
        idle();
    }
    if (process)
        CloseHandle(process);
    process = 0;
    end();
    return 1;
}

int procwaitexit::begin()
{
    thread = GetCurrentThread();
    savedpriority = GetThreadPriority(thread);
    SetThreadPriority(thread, THREAD_PRIORITY_LOWEST);
    return 1;
}

void procwaitexit::end()
{
    SetThreadPriority(thread, savedpriority);
}

void procwaitexit::poll()
{
    // The handle tells whether the process ended; an exit code of 259 does not.
    if (!process) {
        running = 0;
        return;
    }
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0)
        return;
    DWORD code;
    if (GetExitCodeProcess(process, &code) && exitcode)
        *exitcode = (int)code;
    running = 0;
}

procwaitwnd::procwaitwnd(const char* c, const char* t)
{
    if (!copybounded(wndclass, sizeof wndclass, c))
        wndclass[0] = 0;
    if (!copybounded(title, sizeof title, t))
        title[0] = 0;
}

int procwaitwnd::begin()
{
    seen = 0;
    return 1;
}

void procwaitwnd::poll()
{
    if (!process) {
        running = 0;
        return;
    }
    int found = FindWindowA(wndclass[0] ? wndclass : 0, title[0] ? title : 0) != 0;
    // A program that ended with no such window up will never close one.
    if ((seen || WaitForSingleObject(process, 0) == WAIT_OBJECT_0) && !found)
        running = 0;
    seen = found;
}

void procwaitwnd::idle()
{
    MsgWaitForMultipleObjectsEx(0, 0, 50, wakemask(), MWMO_INPUTAVAILABLE);
}

int runnowait(const proccmd* cmd)
{
    procnowait w;
    return w.run(cmd);
}

int runwaitexit(const proccmd* cmd, int* exitcode)
{
    procwaitexit w(exitcode);
    return w.run(cmd);
}

int runwaitwnd(const proccmd* cmd, const char* wndclass, const char* title)
{
    procwaitwnd w(wndclass, title);
    return w.run(cmd);
}

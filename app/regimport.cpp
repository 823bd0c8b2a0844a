#include "regimport.h"
#include "bsfile.h"
#include "darray.h"
#include "evsetreg.h"
#include "fileops.h"
#include "msgpump.h"

#include <windows.h>
#include <algorithm>
#include <limits.h>
#include <new>
#include <stdio.h>
#include <string.h>

namespace {

// Root codes and value types that the builder's registry events know.
enum { maxroot = 3, maxtype = 6 };
// The shortest record: root, empty key path, empty name, type, empty value.
enum { minrecord = 4 + 1 + 1 + 4 + 1 };

// The converter's output, kept up to the message buffer's size.
class pipeout {
public:
    pipeout(char* buf, int sz) : out(buf), size(sz) { out[0] = 0; }
    void take(HANDLE pipe, int all)
    {
        for (;;) {
            DWORD avail = 0;
            if (!all && (!PeekNamedPipe(pipe, 0, 0, 0, &avail, 0) || !avail))
                return;
            char chunk[256];
            DWORD got = 0;
            if (!ReadFile(pipe, chunk, sizeof chunk, &got, 0) || !got)
                return;
            for (DWORD i = 0; i < got && n < size - 1; i++)
                out[n++] = chunk[i];
            out[n] = 0;
        }
    }
    char* out;
    int size;
    int n = 0;
};

// Every argument in quotes, so that blanks in any of the three paths cannot
// split them or name another program.
int commandline(char* out, int size, const char* conv, const char* reg, const char* rec)
{
    int n = snprintf(out, size, "\"%s\" \"%s\" \"%s\"", conv, reg, rec);
    return n > 0 && n < size;
}

// Start the converter hidden with its output on a pipe, and wait for it
// while the windows stay alive. 0 when it could not be started.
int runconverter(const char* conv, const char* cmd, regimported* r)
{
    SECURITY_ATTRIBUTES sa;
    ZeroMemory(&sa, sizeof sa);
    sa.nLength = sizeof sa;
    sa.bInheritHandle = TRUE;
    HANDLE rd = 0, wr = 0;
    if (!CreatePipe(&rd, &wr, &sa, 65536))
        return 0;
    SetHandleInformation(rd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    si.wShowWindow = SW_HIDE;
    si.hStdOutput = wr;
    si.hStdError = wr;
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof pi);
    char line[3 * maxpath + 16];
    int ok = strlen(cmd) < sizeof line;
    if (ok) {
        strcpy(line, cmd);
        ok = CreateProcessA(conv, line, 0, 0, TRUE, CREATE_NO_WINDOW, 0, 0, &si, &pi);
    }
    CloseHandle(wr);
    if (!ok) {
        CloseHandle(rd);
        return 0;
    }
    if (pi.hThread)
        CloseHandle(pi.hThread);
    pipeout out(r->message, sizeof r->message);
    if (pi.hProcess) {
        for (;;) {
            pumpmessages(1);
            out.take(rd, 0);
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
                break;
            // Wake for messages, for the end, and now and then for the pipe.
            MsgWaitForMultipleObjectsEx(1, &pi.hProcess, 100, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
        DWORD code = 0;
        if (GetExitCodeProcess(pi.hProcess, &code))
            r->exitcode = (int)code;
        CloseHandle(pi.hProcess);
    }
    out.take(rd, 1);
    CloseHandle(rd);
    r->started = 1;
    return 1;
}

int readrecord(ibstrm* in, evsetreg* e)
{
    return in->readint(&e->root) && e->root >= 0 && e->root <= maxroot && in->readdstr(&e->key)
        && in->readdstr(&e->name) && in->readint(&e->vtype) && e->vtype >= 0 && e->vtype <= maxtype
        && in->readdstr(&e->value);
}

}

void readrecords(const char* path, regimported* r)
{
    ibsFILE in(path);
    if (!in.open())
        return;
    int n = 0;
    if (!in.readint(&n) || n <= 0) {
        in.close();
        return;
    }
    r->announced = n;
    // The announced count is only a claim: no more records fit than the
    // bytes left can hold.
    int64_t left = in.remaining();
    int fit = left < 0 ? 0 : (int)std::min<int64_t>(left / minrecord, INT_MAX - 1);
    int cap = n < fit ? n : fit;
    event** made = new (std::nothrow) event*[cap + 1];
    if (!made) {
        r->oom = 1;
        in.close();
        return;
    }
    int got = 0;
    while (got < cap) {
        evsetreg* e = new (std::nothrow) evsetreg;
        if (!e) {
            r->oom = 1;
            break;
        }
        if (!readrecord(&in, e)) {
            delete e;
            break;
        }
        made[got++] = e;
    }
    in.close();
    if (r->oom) {
        for (int i = 0; i < got; i++)
            delete made[i];
        delete[] made;
        return;
    }
    made[got] = 0;
    r->events = made;
    r->count = got;
}

void importreg(const char* conv, const char* regfile, regimported* r)
{
    char dir[maxpath], record[maxpath];
    DWORD n = GetTempPathA(sizeof dir, dir);
    if (!n || n >= sizeof dir || uniquefile(dir, "tmp", record) != 0)
        return;
    char cmd[3 * maxpath + 16];
    if (!commandline(cmd, sizeof cmd, conv, regfile, record))
        return;
    if (runconverter(conv, cmd, r))
        readrecords(record, r);
    DeleteFileA(record);
}

int regreport(const regimported& r, const char* regfile, dstring* text)
{
    if (r.oom) {
        text->set("Fatal error: Out of memory");
        return 1;
    }
    if (r.started && r.exitcode && !r.count) {
        // The converter's first line is its reason.
        char msg[sizeof r.message];
        strcpy(msg, r.message);
        msg[strcspn(msg, "\r\n")] = 0;
        if (msg[0])
            text->printf("%s: %s", regfile, msg);
        else
            text->printf("Unable to convert %s", regfile);
        return 1;
    }
    if (r.count < r.announced) {
        text->printf("%s: the converted file is damaged; %d of %d registry values imported",
                     regfile, r.count, r.announced);
        return 1;
    }
    return 0;
}

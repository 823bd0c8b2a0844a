// The process launcher: start another program and wait for it on the
// user-interface thread, pumping messages, without a time-out.
#pragma once

#include <windows.h>

// What to start: the full command line, whether to go through the shell, and
// the SW_ code of the new program's window.
struct proccmd {
    char cmdline[1024] = "";
    int shellexecute = 0;
    int show = SW_SHOWNORMAL;
};

// A wait strategy. run starts the command and waits until poll clears running.
// A wait never outlives its process handle: without one (the shell started
// nothing, or the child is no Win32 process) it ends at once.
class procwait {
public:
    virtual ~procwait() {}
    virtual int begin() = 0;    // 0 refuses the run
    virtual void end() = 0;
    virtual void poll() = 0;    // clears running when the wait is over
    virtual void idle();        // sleeps until the process ends or a message comes

    int run(const proccmd* cmd); // 1 when started and waited for
    int start(const proccmd* cmd);

    int running = 0;
    HANDLE process = 0;
};

class procnowait : public procwait {
public:
    int begin() override { return 1; }
    void end() override {}
    void poll() override { running = 0; }
};

// Waits for the program to end at the lowest thread priority; stores its exit
// code when it ran as a Win32 process.
class procwaitexit : public procwait {
public:
    explicit procwaitexit(int* code = 0) : exitcode(code) {}
    int begin() override;
    void end() override;
    void poll() override;

    int savedpriority = 0;
    int* exitcode;
    HANDLE thread = 0;
};

// Waits until a matching top-level window has appeared and gone again; an
// empty class or title matches any.
class procwaitwnd : public procwait {
public:
    procwaitwnd(const char* wndclass, const char* title);
    int begin() override;
    void end() override {}
    void poll() override;
    void idle() override;       // windows come and go without a signal: look again soon

    int seen = 0;
    char wndclass[80];
    char title[80];
};

int runnowait(const proccmd* cmd);
int runwaitexit(const proccmd* cmd, int* exitcode);
int runwaitwnd(const proccmd* cmd, const char* wndclass, const char* title);

// The command line with its program path quoted when the path holds blanks,
// so that the system cannot start a shorter path's program instead. The
// program is the longest leading part (ending at a blank) that names an
// existing file, with or without ".exe"; but the first part that ends in a
// program's extension and reads as one path (or lies in a folder that
// exists) is taken when it reaches into a deeper folder, existing or not, so
// that a missing program fails to start instead of a shorter one starting.
// 0 when out is too small.
int quoteprogram(const char* cmdline, char* out, int size);

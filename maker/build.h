// The build commands: Make and Build (one pipeline that repeats until a pass
// leaves the project unchanged), Run, Build Disk Set, Zip, Purge and the
// update of the file locations. The program hands in what belongs to its
// shell (the project save, the disk-description editor, the cancel flag and
// the frame to disable); without it the document's own save serves.
#pragma once

#include <windows.h>
#include <stdint.h>
#include "bstl.h"

struct buildshell {
    int (*save)() = nullptr;            // null: the document's own save
    void (*editdisks)() = nullptr;      // null: too few disk descriptions stop the make
    int* cancel = nullptr;              // null: a flag of the build's own
    HWND frame = 0;                     // disabled while a command runs
};
extern buildshell theshell;

// The counter of "zq%06lu.dat" names, 0 at program start.
extern unsigned long clashcounter;

// 1 when the package is complete; 0 when a step failed or was cancelled.
int makepackage(int make);
int runpackage();
int builddisks();
int zippackage();
int purgerun(int unneeded, int ask);
void updatelocs(int flag);

// Steps of the pipeline, for the commands and the tests.
int renameclashes(bstl* style);
int preparelangfiles(bstl* style);
void autoupdateevents();
// "Please insert the %d%s disk": the English ordinal suffix of n.
const char* ordinalsuffix(int n);
// Wait ms milliseconds, keeping the windows alive; the waits of the build
// are summed in buildpaused (the work of a build is its time without them).
void buildpause(int ms);
extern int64_t buildpaused;

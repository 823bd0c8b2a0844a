// The build commands: Make and Build (one pipeline that repeats until a pass
// leaves the project unchanged), Run, Build Disk Set, Zip, Purge and the
// update of the file locations. The program hands in what belongs to its
// shell (the project save, the disk-description editor, the cancel flag and
// the frame to disable); without it the document's own save serves.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string>
#include "bstl.h"

struct buildshell {
    // The project's save: checks 1 asks the save checks, 0 asks nothing (a
    // make asks them at its first save only). Null: the document's own save.
    int (*save)(int checks) = nullptr;
    void (*editdisks)() = nullptr;      // null: too few disk descriptions stop the make
    int* cancel = nullptr;              // null: a flag of the build's own
    HWND frame = 0;                     // disabled while a command runs
};
extern buildshell theshell;

// The counter of "zq%06lu.dat" names, 0 at program start.
extern unsigned long clashcounter;

// 1 when the package is complete; 0 when a step failed or was cancelled.
// A make that stops leaves in the run directory either the package that was
// there before, whole, or no loader at all (see loaderguard, archwriter.h),
// and leaves the project saved as it now stands unless the author refused
// its save or it was modified before the make and not saved since.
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
// The path as the system resolves it, for deciding whether two spellings
// name one file or whether one lies inside another: the full path (".",
// ".." and "/" resolved, as the deleting walks of the foundation judge a
// root), each existing component under its stored long name (so an 8.3
// short name is its long name), then upper case of the ANSI code page (the
// case of "\xe9" and "\xc9" is the file system's one letter too). 0 when
// the path cannot be resolved.
int resolvedpath(const abspath& p, std::string* out);
// 1 when path is dir or lies below it, both resolved.
int resolvedwithin(const std::string& path, const std::string& dir);

// "Please insert the %d%s disk": the English ordinal suffix of n.
const char* ordinalsuffix(int n);
// Wait ms milliseconds, keeping the windows alive; the waits of the build
// are summed in buildpaused (the work of a build is its time without them).
void buildpause(int ms);
extern int64_t buildpaused;

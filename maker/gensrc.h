// The installer source generator: for a build style that names a compiler,
// the runtime files are copied into the style's user directory, the project's
// own part of the installer, "zqtcom.cpp", is generated there, and the author
// is asked to compile it ("zqmain.exe", which the make then ships).
#pragma once

#include "fpath.h"

class zqdoc;
class bstl;

enum { runtimefiles = 92 };

// One row of the runtime file table: kind 0 from the program directory's
// "src", kind 1 from the compiler's folder ("b45" or "v20").
struct rtfile {
    const char* name;
    int kind;
};
extern const rtfile runtimetable[runtimefiles];

// Where the generator finds the runtime folders and the settings file. By
// default the program's directory and "quarn.ini" in it.
void setgenplaces(const char* progdir, const char* settings);
int genprogdir(varpath* out);
int gensettings(varpath* out);

// Copy the runtime files, regenerate the source and ask for the compile; 1 to
// go on with the make, 0 to stop. Nothing (1) when the style has no compiler.
int gensource(int make);
int gensource(zqdoc& doc, int make);

// Write the generated source of the document; 0 (with its message shown)
// when a variable name is refused, a text names what is no variable of the
// project, or the file cannot be written (the old file then stays).
int writesource(const abspath& path);
int writesource(zqdoc& doc, const abspath& path);

// 1 when both files open and hold the same bytes.
int samefile(const abspath& a, const abspath& b);

// Start the style's compiler on its project file in the user directory,
// without waiting; "Unable to launch the compiler" when it cannot be started.
int launchcompiler();
int launchcompiler(const bstl& style);

// The application object of quarn and the program's start-up, command line
// and shutdown, with the error boxes every part of the shell uses.
#pragma once

#include <windows.h>
#include "fpath.h"
#include "wndplace.h"
#include "zqdoc.h"

class application {
public:
    HINSTANCE instance = 0;
    int cancel = 0;             // set by the progress dialog's Cancel, tested by the build
    zqdoc* doc = &thedoc;       // the one project document
};

extern application theapp;

// The settings file "quarn.ini" and the program's directory; every part that
// keeps settings uses this one path.
extern stcpath settingspath;
extern stcpath programdir;
extern wndplace appplace;

// Where the settings and help file are looked for instead of the program's
// own directory (a test program keeps them in a scratch folder).
void appsetprogramdir(const char* dir);

// The body of the entry function: nonzero for exit code 0; 0 (exit code 1)
// when start-up failed or a make of the command line ("-m") failed or was
// cancelled.
int apprun(HINSTANCE instance, const char* cmdline);
// Start-up: 1 when the main frame and everything after it is there.
int appinit(HINSTANCE instance);
// The orderly shutdown; nothing happens when the user keeps the project.
void appexit();
// The shutdown of "-x": a project the user will not close is dropped unsaved.
void appquit();
// The command line's tokens, left to right ("-m", "-x", project paths);
// 1 when "-x" ended the program.
int runcommandline(const char* cmdline);
// What the static clean-up frees: the libraries loaded at start-up.
void staticexit();

// The program's error box over the top of the owner stack: "Error", the
// warning icon and "&OK".
void errorbox(const char* format, ...);
void errorboxowned(HWND owner, const char* format, ...);
void nomemorybox();
// "Do you want to continue despite the error?": 1 for "&Yes".
int askignore();

// The real quarn.exe, copied with the libraries it loads into a fresh folder
// with a seeded "quarn.ini", started and watched from outside: its boxes are
// found in the window tree and answered, and a watchdog ends it when it
// hangs.
#pragma once

#include "testsupport.h"

#include <windows.h>

#include <string>

class quarnrun {
public:
    quarnrun();
    ~quarnrun();
    std::string file(const char* name) const { return dir.file(name); }
    void settings(const std::string& text);
    std::string setting(const char* section, const char* key);
    // A copy of a new project at dir\name.
    void project(const char* name);

    bool start(const std::string& args, bool display = true);
    // The next dialog of the program that shows (a message box, an Edit
    // dialog); null after the timeout.
    HWND dialog(int ms = 20000);
    HWND frame(int ms = 20000);
    // Answers the box with its button n and waits until it has gone.
    void press(HWND box, int n);
    void postcommand(int id);
    // The exit code; -1 when the program had to be ended by the watchdog.
    int wait(int ms = 30000);

    ts::tempdir dir;
    PROCESS_INFORMATION pi = {};
};

// The text of one of the program's message boxes.
std::string boxtext(HWND box);
std::string wintext(HWND h);

// The shell started in-process over a scratch folder: the main frame, the
// menu and the dialogs are the program's own, answered by the window harness.
#pragma once

#include "wintest.h"
#include "testsupport.h"

#include <functional>
#include <string>
#include <vector>

class appfixture : public wt::fixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new project saved at dir\name (so it is not modified), open in the shell.
    void openfresh(const char* name = "proj.inf");
    // Styles: none left, or the current one a hard-drive or diskette style.
    void nostyles();
    void floppystyle();
    int enabled(int id);            // the menu item after WM_INITMENU
    int edits();
    std::string path(const char* name) { return dir.file(name); }

    ts::tempdir dir;
};

// One step per tick of the harness, in order; the last ends the answer.
typedef std::function<void(HWND)> step;
wt::answer steps(std::vector<step> s);
// Text typed into a dialog item that first got the focus, as a person would.
void enter(HWND dlg, int id, const char* text);
// A selection in a drop-down list, with its notification.
void choose(HWND dlg, int id, int index);
// The next error or question box: note its text, press its button n.
void answerbox(std::string* text, int n = 0, const char* what = "message box");

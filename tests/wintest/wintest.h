// The harness for tests with real windows: dialogs and message boxes are
// answered from inside the process, and a watchdog fails the test (and
// closes the dialog) instead of hanging when a dialog nobody expected
// appears or an answer does not close its dialog.
//
// Use: derive the test fixture from wt::fixture (or use TEST_F(wt::fixture,
// ...) through a typedef), queue one answer per dialog the code under test
// will open, in the order they appear, then call the code. Answers run from
// a thread timer, which fires inside the modal loops of Windows and of the
// framework alike.
#pragma once

#include "shotlib.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace wt {

// One step of an answer: called about every 20 ms with the dialog and the
// number of earlier calls, until it returns 0.
typedef std::function<int(HWND dlg, int step)> answer;

// The next top-level dialog that shows gets this answer.
void expect(answer a, const char* what = "dialog");
// The next top-level dialog made is the test's own (a modeless dialog it
// drives itself, made right after this call, shown or not): the watchdog
// leaves it alone. An answer no dialog took is never handed on: when a
// dialog made before it shows while it waits, it fails the test at once.
// Left over at the test's end, it is dropped.
void expectleave(const char* what = "modeless dialog");
// Answers queued and not yet given to a dialog.
int pending();

// Ready-made answers.
answer clickid(int id);                         // BM_CLICK on an item
answer keyto(int vk, answer then = answer());   // a key to the dialog, then more
// The system's file dialog: its file name box (an edit, or the edit inside
// the explorer dialog's combo), and an answer that types path there and
// presses OK.
HWND filenamebox(HWND dlg);
answer choosefile(const std::string& path);

// What a dialog showed when an answer looked at it.
struct item {
    int id;
    std::string cls, text;
    bool visible, enabled;
    DWORD style;
    RECT rect;          // in the dialog's client coordinates
};
struct snap {
    HWND dlg = 0;
    HWND owner = 0;
    std::string caption;
    std::vector<item> items;
    const item* find(int id) const;
    std::vector<std::string> visiblebuttons() const;    // push buttons, left to right
    std::string alltext() const;                        // every item text, with "|"
};
void take(HWND dlg, snap* out);
// Record the dialog into out, then go on with the answer.
answer look(snap* out, answer then);

// Driving controls.
std::string text(HWND h);
std::string itemtext(HWND dlg, int id);
// WM_SETTEXT and the notification the control would send (EN_CHANGE,
// CBN_EDITCHANGE).
void settext(HWND dlg, int id, const char* text);
void click(HWND dlg, int id);
void key(HWND h, int vk);               // WM_KEYDOWN and WM_KEYUP posted

// Pump the framework's message loop for a while, or until cond holds;
// pumpuntil answers whether it did.
void pumpfor(int ms);
bool pumpuntil(const std::function<bool()>& cond, int ms = 5000);

// Help calls recorded instead of WinHelp while a fixture runs.
struct helpcall {
    HWND owner;
    std::string file;
    UINT command;
    ULONG_PTR data;
};
std::vector<helpcall>& helpcalls();

class fixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}

// What the editor tests share: a project made by File > New, an MDI frame
// of the window framework with the Events view in it, and the author's
// actions on the view's controls.
#pragma once

#include "editvs.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"

#include <string>
#include <vector>

class evfixture : public wt::fixture {
protected:
    void SetUp() override;
    void TearDown() override;

    editvs& ed() { return eventsview.dlg; }
    HWND item(int id) { return GetDlgItem(ed().wnd, id); }
    std::string text(int id) { return wt::itemtext(ed().wnd, id); }
    int lines() { return (int)SendMessageA(item(editvs::idlist), LB_GETCOUNT, 0, 0); }
    std::string line(int i);
    std::vector<int> selected();
    // Select exactly these lines as the author would: the selection change
    // reaches the editor.
    void select(std::vector<int> which);
    // Enter a field and type into it.
    void type(int id, const char* t);
    // Choose a combo entry (by index, or by its text).
    void pick(int id, int index);
    void pick(int id, const char* entry);
    void click(int id) { wt::click(ed().wnd, id); }
    // Replace the script by these events (taken), without notifications,
    // and show it again.
    void script(std::vector<event*> events);
    event* at(int g) { return thedoc.events.nodeat(g); }
    // The template the page area shows, "" for none.
    std::string pageshown() { return ed().socket.name; }
    // Answer the next error box with OK and keep its text.
    void expecterror(std::string* textout);
    void shot(const char* name);

    HMODULE lib = 0;
    ts::tempdir dir;

};

// The text of a message box's message item.
std::string boxtext(const wt::snap& s);

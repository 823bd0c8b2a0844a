// What the view tests share: a project made by File > New, an MDI frame with
// the five views made in the program's order, and the author's actions on
// any of them (lines, selection, typing, combo choices, shell drops).
#pragma once

#include "editfs.h"
#include "edites.h"
#include "editis.h"
#include "editrs.h"
#include "editvs.h"
#include "docobs.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"

#include <string>
#include <vector>

// Counts the document's edits by kind (the after-notifications).
class editcount : public docobserver {
public:
    void moved(docchange*, int phase) override { moves += !phase; }
    void inserted(docchange*, int phase) override { inserts += !phase; }
    void deleted(docchange*, int phase) override { deletes += !phase; }
    void replaced(docchange*, int phase) override { replaces += !phase; }
    int moves = 0, inserts = 0, deletes = 0, replaces = 0;
};

class vwfixture : public wt::fixture {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND item(dlgevft& d, int id) { return GetDlgItem(d.wnd, id); }
    std::string text(dlgevft& d, int id) { return wt::itemtext(d.wnd, id); }
    int lines(dlgevft& d) { return (int)SendMessageA(d.list.wnd, LB_GETCOUNT, 0, 0); }
    std::string line(dlgevft& d, int i);
    std::vector<int> selected(dlgevft& d);
    void select(dlgevft& d, std::vector<int> which);
    void type(dlgevft& d, int id, const char* t);
    void pick(dlgevft& d, int id, int index);
    void pick(dlgevft& d, int id, const char* entry);
    void click(dlgevft& d, int id) { wt::click(d.wnd, id); }
    // Replace the script by these events (taken), without notifications,
    // and show it again in every view.
    void script(std::vector<event*> events);
    event* at(int g) { return thedoc.events.nodeat(g); }
    int count() { return thedoc.events.count(); }
    // Drop these paths from the shell on the Files view: onto line i, or below
    // the last line for -1.
    void drop(std::vector<std::string> paths, int i);
    // Answer the next error box with OK and keep its text.
    void expecterror(std::string* textout);
    // The view's window, alone, kept in the build tree for a person to look at.
    void shot(edview& v, const char* name);

    ts::tempdir dir;
    editcount edits;
    HMODULE lib = 0;
};

// New events of the four kinds with a few fields set.
event* newfile(const char* local);
event* newitem(const char* name);
event* newentry(const char* key);
event* newregkey(const char* key, int vtype = 0);
event* newkind(int type);

// The views' dialogs.
inline editfs& fs() { return filesdlg; }
inline editis& is() { return itemsdlg; }
inline edites& es() { return entriesdlg; }
inline editrs& rs() { return regkeysdlg; }
inline editvs& vs() { return eventsview.dlg; }

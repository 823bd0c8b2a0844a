// The Edit commands on the project's settings: each edits a private copy of
// one part in a modal dialog and puts the copy in the document on OK.
#pragma once

#include "dlgbox.h"
#include "dactl.h"

class ginfo;
class docsum;
class instldr;
class uninst;
class langset;

// The common behaviour: bind on WM_INITDIALOG, commit on OK, help query.
class setdlg : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual void bindall() = 0;
    virtual int finalcheck() { return 1; }     // after a good commit
    virtual int other(UINT, WPARAM, LPARAM) { return 0; }
    virtual void closing() {}
    int helpctx = 0;
    int helpid = 0;
    dagroup group;
    // Runs the template modally over the owner stack's top: 1 for OK.
    int runon(const char* name) { return run(name) == 0; }
protected:
    void add(dactl* c, int id, davalid* v);
};

int runloader(instldr* copy);
int rununinst(uninst* copy);
int runsummary(docsum* copy);
int runginfo(ginfo* copy);
// Edits the default language and the flags in place when OK.
int runlangs(langset* set);

void editloader();
void edituninstaller();
void editsummary();
void editginfo();
void editlanguages();
void editscreen();

// One edit of the document's content (the project becomes modified).
void countedit();

// Edit > Components: the list-edit dialog over a copy of the component list,
// with the list that shows a leaf's events or a non-leaf's sub-components.
#pragma once

#include "editxs.h"
#include "listedit.h"
#include "subclr.h"

class cmlist;
class cmnode;
class evlist;
class damslb;

// Keeps the keyboard and clicks on locked lines from changing the selection.
class lockedlinesub : public subclr {
public:
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;
    damslb* owner = nullptr;
};

// The multi-selection list bound to one component: in mode 0 the events of
// the script (a leaf's), in mode 1 the components (a non-leaf's), in mode 2
// nothing.
class damslb : public dactl {
public:
    enum { kind6 = 6 };
    enum { events = 0, components = 1, nothing = 2 };
    int kind() const override { return kind6; }
    int isoff() override { return 0; }
    int kindcommand(UINT msg, WPARAM wp, LPARAM lp) override;
    void clear() override;
    void addcompanion() override {}
    void removecompanion() override {}
    void setcompanion(int) override {}
    void switchon() override {}

    void bind(HWND dlg, int id, evlist* ev, cmlist* comps);
    void unbind();
    // Attach to a component (null detaches).
    void show(cmnode* c);
    int locked(int line) const;
    void displaynode(cmnode* c);
    int storenode(cmnode* c);

    int mode = nothing;
    lockedlinesub lock;
    evlist* eventlist = nullptr;
    cmlist* complist = nullptr;
    darefbuf node;
};

class compdlg;

// The page of one kind of component in the frame 150.
class comppage : public grouppage {
public:
    comppage(compdlg* d, int k) : dlg(d), leafkey(k) {}
    int key() override { return leafkey; }
    void attach(HWND host) override;
    int reload() override;
    const char* templatename() override { return leafkey ? "DLGEDCSSUB01" : "DLGEDCSSUB02"; }

    compdlg* dlg;
    int leafkey;
    daedit enabled, preselected;
    dacheck expanded;
};

class compdlg : public editxs {
public:
    compdlg(cmlist* l, evlist* e);
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    int helpcontext() override { return 3; }
    int linechanges() override { return name.dirty(); }
    int validaterecord() override;
    INT_PTR other(UINT msg, WPARAM wp, LPARAM lp) override;
    void linetext(int index, dstring* text) override;
    void moverecord(int from, int to) override;
    void copyrecord(int from, int to) override;
    void clearform() override;
    void bindrecord() override;
    void deleterecord(int index) override;
    void insertfirst(int index) override;
    void insertrecord(int index, int model) override;
    void filllist() override;
    void init() override;
    void cleanup() override;

    cmnode* node() const;
    void toggleleaf();
    void showpage(cmnode* n);
    void insertline(int index, cmnode* n);
    // The first component that holds itself through its sub-components.
    cmnode* cycle() const;

    cmlist* comps;
    evlist* events;
    daedit name, description;
    dacheck exclusive;
    damslb members;
    comppage leafpage, groupage;
    subdlgset pages;
};

// Runs the editor over a copy: 1 for OK.
int runcomponents(cmlist* copy, evlist* events);

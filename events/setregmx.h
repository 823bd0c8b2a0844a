// The part of a dialog that edits one registry value of "Set a registration
// key" events: root, key path, value name and value type, and a value page
// of the value's type below them. The events editor's page of the kind and
// the registry editor both embed it.
#pragma once

#include "evpage.h"

// The page of one value type: the value's edit 200.
class regvalpage : public lecsubpage {
public:
    // 1 when the value may be empty.
    virtual int maybeempty() = 0;
    void onshown() override;
    void onhidden() override { edit.bound = 0; }
    int pairs(event* e, lecctl** controls, lecval** values);

    lecedit edit;
    lecdstr value;
};

class regszpage : public regvalpage {
public:
    const char* templatename() override { return "DLGEVSETREG32SZ"; }
    int maybeempty() override { return 1; }
};

class regdwpage : public regvalpage {
public:
    const char* templatename() override { return "DLGEVSETREG32DW"; }
    int maybeempty() override { return 0; }
};

class regbinpage : public regvalpage {
public:
    const char* templatename() override { return "DLGEVSETREG32BIN"; }
    int maybeempty() override { return 0; }
};

class regbinfpage : public regvalpage {
public:
    const char* templatename() override { return "DLGEVSETREG32BINF"; }
    int maybeempty() override { return 0; }
};

class regmultipage : public regvalpage {
public:
    const char* templatename() override { return "DLGEVSETREG32MULTISZ"; }
    int maybeempty() override { return 1; }
};

class setregmx {
public:
    enum { rootid = 104, keyid = 102, nameid = 103, typeid_ = 105, frameid = 106, ntypes = 7 };

    setregmx();
    setregmx(const setregmx&) = delete;
    setregmx& operator=(const setregmx&) = delete;

    // Bind the four controls, fill the combos, and set up the value pages'
    // socket in the frame.
    void createcontrols(HWND host);
    void linkpages(lecpage* page);
    // The four pairs on the page, then the value's pair on the page of the
    // event's type (none for REG_NONE).
    int bind(event* e, lecctl** controls, lecval** values, lecpage* page);
    void enable(int on);
    // A change of the value type turns the selected events into copies with
    // the new type; 1 when the command was handled.
    int oncommand(UINT msg, WPARAM wp, LPARAM lp, evhost* owner);

    evitems items;
    tdsocket socket;
    regszpage sz, expandsz;
    regdwpage dword;
    regbinpage binary;
    regbinfpage binfile;
    regmultipage multisz;
    regvalpage* pages[ntypes - 1];
    evsetfield change;
    HWND host = 0;
};

// The modal base of dialogs that edit a list of records: a list box with a
// line per record, a form for the current record, and Delete, Insert, Append
// and Help. The current record is committed and validated before it is
// left; when that fails the selection stays and the field shows the error.
#pragma once

#include "dlgbox.h"
#include "dactl.h"
#include "keysub.h"
#include "lbdrag.h"

class editxs : public dlgbox {
public:
    // The commands of the drag source.
    enum { cmdpress = 500, cmdafter = 501, cmdmove = 502, cmdcopy = 503 };

    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    // What the derived dialog provides.
    virtual int helpcontext() { return 0; }
    // Asked before the form is committed: will the current line change?
    virtual int linechanges() { return 0; }
    // 1 when the current record is acceptable; shows its own error otherwise.
    virtual int validaterecord() { return 1; }
    virtual INT_PTR other(UINT, WPARAM, LPARAM) { return 0; }
    virtual void linetext(int index, dstring* text) = 0;
    // A dragged line; the list box moves or copies the line itself.
    virtual void moverecord(int, int) {}
    virtual void copyrecord(int, int) {}
    virtual void clearform() = 0;
    virtual void bindrecord() = 0;
    virtual void deleterecord(int index) = 0;
    virtual void insertfirst(int index) = 0;
    virtual void insertrecord(int index, int model) = 0;
    virtual void filllist() = 0;
    virtual void init() = 0;                // bind and group the form, set the ids
    virtual void cleanup() {}
    virtual void enablemore(int) {}

    int commit(int validate);
    int select();
    void loadform();
    void enablebuttons();
    void deletecurrent();
    void insertat(int position);
    void refreshline();

    int current = -1;
    dagroup form;
    lbobj list;
    lbdrag drag;
    insdelsub keys;
    int deleteid = 0;
    int insertid = 0;
    int appendid = 0;
    int helpid = 0;
    int listid = 0;

private:
    INT_PTR oninit();
    void ondestroy();
    INT_PTR oncommand(WPARAM wp, LPARAM lp);
    INT_PTR result(LONG_PTR r);
    void make(int index);
    void reread();
};

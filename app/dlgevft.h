// The base of the MDI list editors of the install script: a multi-selection
// list box in step with the document's event list (all events, or those of
// one kind), a form that edits every selected event at once through the
// multi-selection manager, and Insert, Append, Delete and dragged moves and
// copies, all made through the document's edit operations. Every change of
// the event list, whoever makes it, reaches the editor before and after.
// How the views write their pending edits before another view's edit is
// the business of pendedits.
#pragma once

#include "dlgbox.h"
#include "docobs.h"
#include "evpage.h"
#include "keysub.h"
#include "lbdrag.h"
#include "pendedits.h"

class zqdoc;
class dlgevft;

// The editor's own controls: on while at least one line is selected.
class evctlpage : public lecswitch {
public:
    void switched(int on) override;
    dlgevft* editor = 0;
};

class dlgevft : public dlgbox, public evhost, public pendedits {
public:
    enum { maxpages = 100, maxcontrols = 256, maxline = 255 };

    dlgevft();
    ~dlgevft() override;
    dlgevft(const dlgevft&) = delete;
    dlgevft& operator=(const dlgevft&) = delete;
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    // What each editor says about itself.
    virtual int eventtype() = 0;                // a type id, or -1 for all
    virtual int insertid() { return 109; }
    virtual int appendid() { return 110; }
    virtual int deleteid() { return 111; }
    virtual int helpid() { return 112; }
    virtual int listid() { return 101; }
    virtual int markerkind() { return -1; }     // places the first event of an empty view
    virtual lbdrag::ids dragids() { return { 201, 202, 203, 204, -1 }; }
    virtual int newtype() { return eventtype(); }
    virtual int helptopic() = 0;
    virtual void createcontrols() = 0;
    virtual void destroycontrols() = 0;
    // The editor's pairs of one event into the arrays (ended by null), then
    // whatever the event's page adds: the count.
    virtual int bind(event* e, lecctl** controls, lecval** values) = 0;
    virtual const char* linetext(event* e) = 0;
    // The controls page went on or off.
    virtual void enablecontrols(int on) = 0;

    // Positions (T the type shown, L the lines, N the events).
    int belongs(event* e);
    int listtoglobal(int i);
    int globaltolist(int g);
    event* eventat(int i);
    int* selectedglobal();              // new[], ended by -1; null when memory runs out

    // evhost
    int commit() override;
    int reloadpages() override { return reload(1); }
    int applyselected(evtransform* t) override;
    HWND hostwnd() override { return wnd; }

    int reload(int withcommit);
    // New events after every listed line; this view's pending edits stay
    // pending and its selection as it is.
    void appendkeeping(event** made);
    void fill();
    int insertposition(int a);
    // A new event at list position a (-1: after the last selected line),
    // selected alone with its fields shown.
    void insert(int a);
    void deleteselected();
    void drop(const lbdrop* d, int copy);
    void restoreselection() override;

    // The change notifications.
    void moved(chmove* c, int phase);
    void inserted(chinsert* c, int phase);
    void deleted(chdelete* c, int phase);
    void replaced(chreplace* c, int phase);

    zqdoc* doc;
    int* stored = 0;            // the lines selected at the last reload, ended by -1
    lecsrc* source = 0;
    lecmgr* mgr = 0;
    lbobj list;
    lbdrag drag;
    insdelsub keys;
    evctlpage controls;

protected:
    // pendedits
    zqdoc* document() override { return doc; }
    HWND viewwnd() override { return wnd; }
    int haspending() override;

private:
    class observer : public docobserver {
    public:
        void moved(docchange* c, int phase) override { d->moved((chmove*)c, phase); }
        void inserted(docchange* c, int phase) override { d->inserted((chinsert*)c, phase); }
        void deleted(docchange* c, int phase) override { d->deleted((chdelete*)c, phase); }
        void replaced(docchange* c, int phase) override { d->replaced((chreplace*)c, phase); }
        dlgevft* d = 0;
    };

    INT_PTR start();
    void finish();
    INT_PTR reply(LONG_PTR r);
    void addline(int at, event* e);
    void endchange();
    event* eventatglobal(int g);
    void after();
    int instored(int line);
    lecctl** touchedcontrols();
    void applytouched(leciter* it, lecctl** touched);

    observer obs;
};

// The base of the MDI list editors of the install script: a multi-selection
// list box in step with the document's event list (all events, or those of
// one kind), a form that edits every selected event at once through the
// multi-selection manager, and Insert, Append, Delete and dragged moves and
// copies, all made through the document's edit operations. Every change of
// the event list, whoever makes it, reaches the editor before and after.
#pragma once

#include "dlgbox.h"
#include "docobs.h"
#include "evpage.h"
#include "keysub.h"
#include "lbdrag.h"

class zqdoc;
class dlgevft;

// The editor's own controls: on while at least one line is selected.
class evctlpage : public lecswitch {
public:
    void switched(int on) override;
    dlgevft* editor = 0;
};

class dlgevft : public dlgbox, public evhost {
public:
    enum { maxpages = 100, maxcontrols = 256, maxline = 255 };
    // Posted to the dialog when the author leaves its view; wParam is 1 when
    // another view coming to the front sent it away.
    enum { leftmsg = WM_APP + 20 };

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
    // The other views write their pending edits before this one edits the
    // script; meanwhile this form stays as it is. 0 when one refused.
    int settleothers();
    // This view's pending edits and then every other view's: 1 when all
    // are written.
    int writeall();
    // What the document asks before another editor's edit.
    int writepending();
    // A message of the MDI child that hosts the dialog, before the child
    // handles it: leaving the view writes what the author typed there.
    void hostmessage(HWND host, UINT msg, WPARAM wp);
    void left(int displaced);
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
    void restoreselection();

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
    // While set, the after-notifications leave the stored selection and the
    // form as they are (the edits shown are about to be written, or are to
    // stay pending).
    int keepform = 0;

private:
    class observer : public docobserver, public docpending {
    public:
        void moved(docchange* c, int phase) override { d->moved((chmove*)c, phase); }
        void inserted(docchange* c, int phase) override { d->inserted((chinsert*)c, phase); }
        void deleted(docchange* c, int phase) override { d->deleted((chdelete*)c, phase); }
        void replaced(docchange* c, int phase) override { d->replaced((chreplace*)c, phase); }
        int writepending() override { return d->writepending(); }
        dlgevft* d = 0;
    };

    INT_PTR start();
    void finish();
    INT_PTR reply(LONG_PTR r);
    void addline(int at, event* e);
    void endchange();
    event* eventatglobal(int g);
    void after();
    // The form holds edits of a selection that are not written yet.
    int haspending();
    int instored(int line);
    lecctl** touchedcontrols();
    void applytouched(leciter* it, lecctl** touched);
    HWND mdihost();             // the MDI child the dialog fills, or null
    int isfront();
    void bringforward();

    // Set while the form went unloaded through a change of its stored events.
    int stale = 0;
    // Set while a view that refused to write its edits comes to the front.
    static int returning;

    observer obs;
};

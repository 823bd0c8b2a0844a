// The Events editor: the whole install script, one line per event with its
// summary; the fields every event has in the editor's own controls, and the
// fields of the event's kind on its kind's page. Changing the kind of the
// selected events replaces them by new events of that kind that keep the
// common fields.
#pragma once

#include "dlgevft.h"
#include "event.h"
#include "fontobj.h"
#include "mdi.h"

// The kind combo's value: the index of the event's kind caption in the
// combo, which sorts its entries.
class leckind : public lecint {
public:
    lecval* clone() override { return new (std::nothrow) leckind; }
};

class editvs : public dlgevft {
public:
    enum {
        idcond = 201, idundo = 202, idpages = 203, idkind = 204, idlist = 205,
        idinsert = 206, idappend = 207, iddelete = 208, idhelp = 209, iddesc = 210, idcompdep = 211,
        ncommon = 5, notopic = 17
    };

    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    int eventtype() override { return -1; }
    int insertid() override { return idinsert; }
    int appendid() override { return idappend; }
    int deleteid() override { return iddelete; }
    int helpid() override { return idhelp; }
    int listid() override { return idlist; }
    lbdrag::ids dragids() override { return { 301, 302, 303, 304, -1 }; }
    int newtype() override { return 19; }
    int helptopic() override;
    void createcontrols() override;
    void destroycontrols() override;
    int bind(event* e, lecctl** controls, lecval** values) override;
    const char* linetext(event* e) override { return e->summary(); }
    void enablecontrols(int on) override;

    // The combo entry of a kind, and the kind of an entry.
    int indexofkind(int type);
    int kindofindex(int i);
    void changekind();

    lecedit cond;
    leccombo undo;
    leccombo kind;
    leccheck compdep;
    lecedit desc;
    lecdstr hcond;
    lecint hundo;
    leckind hkind;
    lecint hcompdep;
    lecdstr hdesc;
    tdsocket socket;
    fontobj font{ "MS Sans Serif", 9, 0, 0, 0 };
};

// The MDI child that hosts the Events editor.
class evview : public mdidlgchild {
public:
    // Register the window class once and make the child in the frame's client.
    int open(mdiframe* frame);
    void close();
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;
    HWND createdlg() override;
    void destroydlg() override;

    editvs dlg;
};

// The one Events view of the program.
extern evview eventsview;

// The edit pages of the event kinds: a template whose controls the events
// editor clones into its page area, the data-aware controls bound to them,
// and for any one event the (control, value holder) pairs through which the
// multi-selection manager reads and writes that event's fields.
#pragma once

#include "evbinder.h"
#include "lecomm.h"

#include <new>

class event;

// Turns one selected event into its replacement (a new event, in no list),
// or answers null to leave it alone.
class evtransform {
public:
    virtual ~evtransform() {}
    virtual event* apply(event* e) = 0;
};

// What a page needs from the editor that hosts it.
class evhost {
public:
    virtual ~evhost() {}
    // Write the pending edits back; 0 when a control refused its value.
    virtual int commit() = 0;
    // Show the pages again for the current selection.
    virtual int reloadpages() = 0;
    // Commit, then replace the selected events by what the transform makes
    // of them in one edit of the document. 0 and nothing changed when the
    // commit was refused or memory ran out.
    virtual int applyselected(evtransform* t) = 0;
    virtual HWND hostwnd() = 0;
};

// The plain page: no template and no pairs.
class evpage : public lecsubpage {
public:
    using lecsubpage::bind;     // to the socket
    // The event's pairs from the arrays' start, ended by null: the count.
    virtual int bind(event* e, lecctl** controls, lecval** values);

    evhost* owner = 0;
};

// Validator kinds of the page tables.
enum {
    cktext,         // any text
    ckreq,          // at least one character
    cknum,          // any int; for combos and check boxes the index or state
    ckulong,        // 0 to 4294967295
    cktext4k,       // at most 4096 characters
    cknumtext,      // a text checked as a number: the text limits stay 0 to 512
    ckcolour,       // a colour button's COLORREF
    ckpath,         // a path of at most 259 characters
};

// Field types, which choose the holder.
enum { fdstr, fint, fulong, fpath };

// One item of a page: the dialog item, its control, check, field type and
// where the field is in the event; combos are filled from entries (ended
// by null) or by fill.
struct evitem {
    int id;
    int ctl;                        // dactl::kedit, kcombo, kcheck, kcolor
    int check;
    int type;
    void* (*field)(event* e);
    const char* const* entries;
    void (*fill)(HWND combo);
    davalid* (*makecheck)();        // a check of the kind's own in place of check
};

#define evfield(cls, member) [](event* e) -> void* { return &static_cast<cls*>(e)->member; }

// The binders and holders of one table of items, made with the page.
class evitems {
public:
    evitems(const evitem* table, int n);
    evitems(const evitems&) = delete;
    evitems& operator=(const evitems&) = delete;
    ~evitems();

    // Bind every control to its item of the host and fill the combos.
    void bindctls(HWND host);
    // The pairs of one event at the arrays' start, attached to the page: the count.
    int pairs(event* e, lecctl** controls, lecval** values, lecpage* page);
    evbinder* binder(int id) const;
    // The template's controls are gone: nothing is bound any more.
    void unbind();

    const evitem* table;
    int n;
    evbinder** binders;
    lecval** holders;
};

// A validator with the limits of a check kind.
davalid* makevalid(int check);

// A page of one template and one table of items.
class evitempage : public evpage {
public:
    evitempage(const char* tpl, const evitem* table, int n) : name(tpl), items(table, n) {}
    const char* templatename() override { return name; }
    void onshown() override { items.bindctls(host); }
    void onhidden() override { items.unbind(); }
    int bind(event* e, lecctl** controls, lecval** values) override;

    const char* name;
    evitems items;
};

// The generic pages of the one-text and two-text kinds: item 101 (and 102),
// required where the mask's bit is set.
class ev1sspage : public evpage {
public:
    ev1sspage(const char* tpl, int mask) : name(tpl), req(mask) {}
    const char* templatename() override { return name; }
    void onshown() override;
    void onhidden() override { edit.bound = 0; }
    int bind(event* e, lecctl** controls, lecval** values) override;
    virtual int required() { return req; }

    const char* name;
    int req;
    lecedit edit;
    lecdstr text;
};

class ev2sspage : public evpage {
public:
    ev2sspage(const char* tpl, int mask) : name(tpl), req(mask) {}
    const char* templatename() override { return name; }
    void onshown() override;
    void onhidden() override { edit1.bound = edit2.bound = 0; }
    int bind(event* e, lecctl** controls, lecval** values) override;
    virtual int required() { return req; }

    const char* name;
    int req;
    lecedit edit1, edit2;
    lecdstr text1, text2;
};

// One tab of a tabbed page: the tab's template name and its items.
class evtabitems : public lectabpage {
public:
    evtabitems(const char* tpl, const evitem* table, int n) : name(tpl), items(table, n) {}
    const char* tabname() override { return name; }
    void onshown() override { items.bindctls(host); }
    void onhidden() override { items.unbind(); }

    const char* name;
    evitems items;
};

// A page whose fields are spread over the tabs of a strip (item 1000); only
// the current tab's pairs are handed out, and a change of tab commits first.
class evtabbedpage : public evpage {
public:
    enum { stripid = 1000, notifymsg = WM_USER + 12 };
    evtabbedpage(const char* tpl, evtabitems** tabs, int n);
    ~evtabbedpage() override;
    const char* templatename() override { return name; }
    void onshown() override;
    void onhidden() override;
    int bind(event* e, lecctl** controls, lecval** values) override;
    int command(UINT msg, WPARAM wp, LPARAM lp) override;

    const char* name;
    tabctl strip;
    int current = 0;
    evtabitems** tabs;
    int ntabs;
};

// The tabs of a tabbed page: template name and items of each, in order.
struct evtabdef {
    const char* name;
    const evitem* items;
    int n;
};
// Null when memory runs out.
evpage* maketabbedpage(const char* tpl, const evtabdef* tabs, int n);

// A sub-page of a switched page: a template shown in the page's frame.
class evsubitems : public lecsubpage {
public:
    evsubitems(const char* tpl, const evitem* table, int n) : name(tpl), items(table, n) {}
    const char* templatename() override { return name; }
    void onshown() override { items.bindctls(host); }
    void onhidden() override { items.unbind(); }

    const char* name;
    evitems items;
};

// Sets one int field of the selected events: a clone for every event whose
// field differs, checked to be of the page's kind.
class evsetfield : public evtransform {
public:
    event* apply(event* e) override;
    int type = 0;
    int value = 0;
    void* (*field)(event* e) = 0;
    const char* module = "";
    int line = 0;
};

// The author chose entry i of a combo whose value the transform sets:
// apply it to the editor's selection. When the pending edits are refused,
// or memory runs out, the combo shows the events' value again (mixed when
// they differ) and the edits stay for the author to mend. 1 (handled).
int applychoice(evhost* owner, HWND host, evbinder* b, int comboid, evsetfield* change);

struct evswitchdef;

// A page whose sub-page follows one int field of the event, chosen by a
// combo; choosing another entry turns the selected events into clones with
// the new value.
class evswitchpage : public evitempage {
public:
    evswitchpage(const evswitchdef& d, evsubitems** byvalue);
    ~evswitchpage() override;
    void onshown() override;
    int bind(event* e, lecctl** controls, lecval** values) override;
    int command(UINT msg, WPARAM wp, LPARAM lp) override;

    tdsocket socket;
    int frame;
    int combo;
    void* (*selector)(event* e);
    evsubitems** subs;      // one per value, null where the value has none
    int nsubs;
    evsetfield change;
};

// A switched page described: its main items, the frame of the sub-pages,
// the combo and its field, the sub-page of each value (a null name for
// none), and the kind with the module and line of the failed check.
struct evsubdef {
    const char* name;
    const evitem* items;
    int n;
};
struct evswitchdef {
    const char* name;
    const evitem* items;
    int n;
    int frame;
    int combo;
    void* (*selector)(event* e);
    const evsubdef* subs;
    int nsubs;
    int type;
    const char* module;
    int line;
};
evpage* makeswitchpage(const evswitchdef& d);

// Registry of the kinds' pages: the page of a type id, made with its kind
// (the plain page when the kind has none of its own).
evpage* makeevpage(int type);

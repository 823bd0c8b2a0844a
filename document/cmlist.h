// Software components: leaves hold events, the others hold components.
#pragma once

#include "darray.h"
#include "docobs.h"
#include "dstring.h"
#include "sllist.h"

class event;
class evlist;
class zqdoc;

class cmnode {
public:
    cmnode() {}
    cmnode(const cmnode&) = delete;
    cmnode& operator=(const cmnode&) = delete;
    // Every field, with copies of both arrays (the same pointers in them).
    int assign(const cmnode& other);
    int hasevent(const event* e) const;
    int hassub(const cmnode* c) const;
    // Remove every entry that is e, walking from the last entry to the first.
    void dropevent(const event* e);
    // Every entry that is old becomes nw.
    void swapevent(const event* old, event* nw);

    slnode link;
    int exclusive = 0;
    int leaf = 1;
    int expanded = 1;
    dstring name = "comp";
    dstring description;
    dstring preselected = "1";
    dstring enabled = "1";
    darray<event*> events;          // not owned
    darray<cmnode*> subs;           // nodes of the same list, not owned
};

class cmlist : public sl<cmnode>, public strmsrc {
public:
    // A deep copy whose sub-components are this list's own nodes; 0 when
    // memory runs out (the nodes made so far stay).
    int copy(const cmlist& source);
    // Events by their index in the designated event list; sub-components by
    // their index in this list, so a later component can be named.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    // The event is held by some component.
    int holds(const event* e) const;
};

// Keeps the components' event references in step with edits of the script.
class cmview : public docobserver {
public:
    void deleted(docchange* c, int phase) override;
    void replaced(docchange* c, int phase) override;
    zqdoc* doc = nullptr;
};

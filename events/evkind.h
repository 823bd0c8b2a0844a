// The event kinds and their registry: the only way events are made from a
// type id (loading a project, the events editor, the default script, clones).
#pragma once

class event;
class evpage;      // the edit page of a kind (evpage.h)

class evkind {
public:
    virtual ~evkind() {}
    virtual int typeid_() const = 0;
    virtual evpage* page() = 0;
    virtual const char* caption() const = 0;
    virtual event* create() const = 0;          // null when memory runs out
};

// One row of the table of all kinds, in registry order. The table itself is
// defined with the kinds (evtable.cpp):
//     const evkinddef evkindtable[] = { { 0, "Display welcome dialog", makewelcome }, ... };
//     const int evkindtablesize = sizeof evkindtable / sizeof evkindtable[0];
// where make returns a new event with the kind's defaults, or null.
struct evkinddef {
    int type;
    const char* caption;
    event* (*make)();
};

extern const evkinddef evkindtable[];
extern const int evkindtablesize;

enum { maxevkinds = 100 };

// Register the kinds of a table in its order (replacing what was registered):
// 1 when every row was registered. A kind that cannot be made is left out, so
// no registry entry is ever empty; two kinds with one type id are reported.
int registerevkinds(const evkinddef* table, int n);

// Build the registry from the table of all kinds; called once at start-up.
inline int initevkinds() { return registerevkinds(evkindtable, evkindtablesize); }

// Delete every registered kind.
void freeevkinds();

int evkindcount();
evkind* evkindat(int i);                // by registry position; null outside

// The first kind with the type id; a check report and null when none has it.
evkind* findevkind(int type);
// findevkind, with a further report when the kind is required but missing.
evkind* getevkind(int type);

// Change records of event-list edits and the observers that follow them.
// Every edit notifies each observer before (phase 1) and after (phase 0).
#pragma once

#include <vector>

class docchange;
class event;

class docobserver {
public:
    virtual ~docobserver() {}
    virtual void moved(docchange* c, int phase) { (void)c; (void)phase; }
    virtual void inserted(docchange* c, int phase) { (void)c; (void)phase; }
    virtual void deleted(docchange* c, int phase) { (void)c; (void)phase; }
    virtual void replaced(docchange* c, int phase) { (void)c; (void)phase; }
};

// An editor that may hold edits of the event list it has not written yet
// (a list view's form). Before anyone else edits the list, the editor is
// asked to write them: the edit's notifications load every view again.
class docpending {
public:
    virtual ~docpending() {}
    // 1 when nothing is left unwritten; 0 when the editor refused (it has
    // said why and keeps its edits).
    virtual int writepending() = 0;
};

class docchange {
public:
    virtual ~docchange() {}
    // Call the observer's operation for this kind of change.
    virtual void notify(docobserver* o, int phase) = 0;
};

// Copy an index set ended by -1 (the -1 included).
std::vector<int> copyindexes(const int* set);

// Index sets are kept ended by -1, as callers pass them.
class chmove : public docchange {
public:
    chmove(const int* s, int to) : set(copyindexes(s)), target(to) {}
    void notify(docobserver* o, int phase) override { o->moved(this, phase); }
    std::vector<int> set;
    int target;
};

class chinsert : public docchange {
public:
    void notify(docobserver* o, int phase) override { o->inserted(this, phase); }
    int position = 0;
    std::vector<event*> events;     // ended by null
};

class chdelete : public docchange {
public:
    explicit chdelete(const int* s) : set(copyindexes(s)) {}
    void notify(docobserver* o, int phase) override { o->deleted(this, phase); }
    std::vector<int> set;           // ascending
};

class chreplace : public docchange {
public:
    void notify(docobserver* o, int phase) override { o->replaced(this, phase); }
    std::vector<int> set;
    std::vector<event*> events;     // one new event per index
};

// The selection of another build style; no observer reacts to it.
class chstyle : public docchange {
public:
    explicit chstyle(int prev) : previous(prev) {}
    void notify(docobserver* o, int phase) override { (void)o; (void)phase; }
    int previous;
};

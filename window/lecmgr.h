// The multi-selection editing manager: the form below a list editor shows
// the fields that all selected records have, merged (equal values shown,
// differing ones mixed), and writes back only what the author touched. It
// knows the records through a selection source, their values through
// (control, value holder) pairs, and the form through controls and pages.
#pragma once

#include "dactl.h"
#include "fpath.h"

#include <windows.h>

class lecctl;
class lecval;
class lecpage;

// A position in the record list.
class leciter {
public:
    virtual ~leciter() {}
    virtual int isselected() = 0;
    virtual int atend() = 0;
    virtual void next() = 0;
    // The current record's pairs into two parallel null-terminated arrays,
    // in a fixed order per kind of record. The holders stay the record's.
    virtual void fill(lecctl** controls, lecval** values) = 0;
};

class lecsrc {
public:
    virtual ~lecsrc() {}
    virtual leciter* makeiter() = 0;
};

// One control of the form.
class lecctl {
public:
    virtual ~lecctl() {}
    virtual void load(lecval* v) = 0;       // null: detach
    virtual void setdirty(int flag) = 0;
    virtual void setpage(lecpage* p) = 0;
    virtual int modified() = 0;
    virtual int commit() = 0;               // 0: refused
    virtual int command(UINT msg, WPARAM wp, LPARAM lp) = 0;
    virtual lecpage* page() = 0;
};

// A holder of one value of one record. Its daref carries two flags:
// optional (part of a multiple selection) and unset (switched off); a
// holder with both is off.
class lecval {
public:
    virtual ~lecval() {}
    virtual lecval* clone() = 0;            // a new empty holder of the same type
    virtual void reset() = 0;               // aim at the holder's own value
    virtual void assign(lecval* other) = 0;
    virtual void mergecompare(lecval* other) = 0;
    virtual daref* dataref() = 0;
};

// A part of the form that can be on or off. The base is always on.
class lecpage {
public:
    virtual ~lecpage() {}
    virtual void on() {}
    virtual void off() {}
    virtual int ison() { return 1; }
    virtual int command(UINT, WPARAM, LPARAM) { return 0; }
    int chainon();      // this page and every ancestor are on

    lecpage* parent = 0;
};

// Every control of a null-terminated array reports the page.
void attachctls(lecpage* page, lecctl** controls);

// The family of value holders: a value of their own, and a reference aimed
// at it or at a record's field. Assigning from an off holder does nothing;
// comparing marks this one optional, and unset when the values differ.
// Holders of other types are never merged or assigned.
class lecvalue : public lecval {
public:
    void assign(lecval* other) override;
    void mergecompare(lecval* other) override;

protected:
    virtual int same(const void* a, const void* b) = 0;
    virtual void copy(void* to, const void* from) = 0;
};

// A holder whose own value is a V, referred to through an R. The holders
// of a record start optional and set.
template<class V, class R>
class lecheld : public lecvalue {
public:
    lecheld() { r.optional = 1; }
    void reset() override { r.value = static_cast<void*>(&own); }
    daref* dataref() override { return &r; }
    V own = V();
    R r;
};

class lecint : public lecheld<int, darefint> {
public:
    lecval* clone() override { return new lecint; }
protected:
    int same(const void* a, const void* b) override { return *(const int*)a == *(const int*)b; }
    void copy(void* to, const void* from) override { *(int*)to = *(const int*)from; }
};

class lecuint : public lecheld<unsigned, darefuint> {
public:
    lecval* clone() override { return new lecuint; }
protected:
    int same(const void* a, const void* b) override { return *(const unsigned*)a == *(const unsigned*)b; }
    void copy(void* to, const void* from) override { *(unsigned*)to = *(const unsigned*)from; }
};

class leculong : public lecheld<unsigned long, darefulong> {
public:
    lecval* clone() override { return new leculong; }
protected:
    int same(const void* a, const void* b) override
    {
        return *(const unsigned long*)a == *(const unsigned long*)b;
    }
    void copy(void* to, const void* from) override { *(unsigned long*)to = *(const unsigned long*)from; }
};

// Texts compare with case.
class lecdstr : public lecheld<dstring, darefdstr> {
public:
    lecval* clone() override { return new lecdstr; }
protected:
    int same(const void* a, const void* b) override;
    void copy(void* to, const void* from) override;
};

// A char buffer of a fixed size; longer texts are cut to it.
class lecbuf : public lecvalue {
public:
    explicit lecbuf(int size);
    lecbuf(const lecbuf&) = delete;
    lecbuf& operator=(const lecbuf&) = delete;
    ~lecbuf() override { delete[] own; }
    lecval* clone() override { return new lecbuf(size); }
    void reset() override { r.value = own; }
    daref* dataref() override { return &r; }
    int size;
    char* own;
    darefbuf r;
protected:
    int same(const void* a, const void* b) override;
    void copy(void* to, const void* from) override;
};

// Path texts compare ignoring case; the reference is to a varpath.
class lecpath : public lecheld<dynpath, darefpath> {
public:
    lecval* clone() override { return new lecpath; }
    void reset() override { r.value = static_cast<void*>(static_cast<varpath*>(&own)); }
protected:
    int same(const void* a, const void* b) override;
    void copy(void* to, const void* from) override;
};

// The controls of the current selection with their merged values (owned),
// and the pages they need.
class lecset {
public:
    lecset() {}
    lecset(const lecset&) = delete;
    lecset& operator=(const lecset&) = delete;
    ~lecset();

    int build(lecsrc* src, int maxpages, int maxcontrols);
    int collect(lecsrc* src, int maxcontrols);
    int collectpages(int maxpages);
    void load();
    int modified();
    int commitmodified();
    int command(UINT msg, WPARAM wp, LPARAM lp);
    int count() const;
    lecval* valueof(lecctl* c) const;
    int haspage(lecpage* p) const;

    lecctl** controls = 0;
    lecval** values = 0;
    lecpage** pages = 0;

private:
    void freevalues();
    void merge(lecctl** c, lecval** v);
    void removeat(int i);
};

class lecmgr {
public:
    lecmgr(lecsrc* src, int maxpages, int maxcontrols);
    lecmgr(const lecmgr&) = delete;
    lecmgr& operator=(const lecmgr&) = delete;
    ~lecmgr();

    int rebuild();
    void clear();
    int modified();
    int validate();
    int apply();
    void applyto(leciter* it);
    void load();
    int command(UINT msg, WPARAM wp, LPARAM lp);

    int maxpages;
    int maxcontrols;
    lecsrc* source;
    lecset* current;

private:
    void switchto(lecset* next);
    void applyone(leciter* it);
};

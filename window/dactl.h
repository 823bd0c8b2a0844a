// Data-aware dialog controls: a dialog item bound to a variable of the
// program, shown on binding, marked dirty when entered or changed, parsed
// and checked on commit. An optional value carries a companion check box (or
// a third state) that says whether it is set at all; a value that is off
// (mixed, or switched off) goes on only when the author changes it: typing,
// a pick, or a click of its companion, never by entering the field.
#pragma once

#include "wndobj.h"
#include "dstring.h"

#include <limits.h>

class varpath;
class dactl;

// A typed reference to one bound variable.
class daref {
public:
    enum { tint = 0, tuint = 1, tulong = 2, tdstring = 3, tbuffer = 4, tpath = 5 };
    virtual ~daref() {}
    virtual int type() const = 0;

    int unset = 0;          // the value is switched off
    int optional = 0;       // the value may be switched off
    void* value = 0;        // address of the variable
    int isoff() const { return optional && unset; }
};

template<int T>
class dareft : public daref {
public:
    int type() const override { return T; }
};

typedef dareft<daref::tint> darefint;
typedef dareft<daref::tuint> darefuint;
typedef dareft<daref::tulong> darefulong;
typedef dareft<daref::tdstring> darefdstr;
typedef dareft<daref::tbuffer> darefbuf;
typedef dareft<daref::tpath> darefpath;     // value: a varpath

// Validator and formatter: parses a control's content into the variable,
// and shows the variable in the control.
class davalid {
public:
    virtual ~davalid() {}
    // 1 when the content was stored; 0 after the error was shown on the control.
    virtual int checkandstore(dactl* c, daref* r);
    virtual void display(dactl* c, daref* r);

    void intrange(const char* msg, int min, int max);
    void uintrange(const char* msg, unsigned min, unsigned max);
    void ulongrange(const char* msg, unsigned long min, unsigned long max);
    void textlen(const char* msg, int min, int max);
    void pathlen(const char* msg, int min, int max);
    // Reports the message, or "Invalid data", on the control; returns 0.
    int fail(dactl* c);

    int imin = INT_MIN, imax = INT_MAX;
    unsigned umin = 0, umax = UINT_MAX;
    int lenmin = 0, lenmax = 512;
    unsigned long ulmin = 0, ulmax = 0;     // set with ulongrange before use
    dstring message;

protected:
    int storetext(dactl* c, daref* r);
};

// A SYSTEMTIME in an edit control, as "yyyy-mm-dd": year 1601 to 9999, month
// 1 to 12, a day that month has (29 February only in a leap year), nothing
// after the day.
class davaldate : public davalid {
public:
    int checkandstore(dactl* c, daref* r) override;
    void display(dactl* c, daref* r) override;
};

// A SYSTEMTIME in an edit control, as "hh:mm:ss": 0-23, 0-59, 0-59, nothing after.
class davaltime : public davalid {
public:
    int checkandstore(dactl* c, daref* r) override;
    void display(dactl* c, daref* r) override;
};

// The colour of a colour button and its COLORREF variable.
class davalcolor : public davalid {
public:
    int checkandstore(dactl* c, daref* r) override;
    void display(dactl* c, daref* r) override;
};

class dactl {
public:
    enum { kedit = 0, kcombo = 1, kcheck = 2, kcolor = 3 };
    enum { companionoffset = 3000 };

    dactl() {}
    dactl(const dactl&) = delete;
    dactl& operator=(const dactl&) = delete;
    virtual ~dactl();
    virtual int kind() const = 0;
    virtual int isoff() = 0;
    // The kind's own commands; nonzero when handled.
    virtual int kindcommand(UINT msg, WPARAM wp, LPARAM lp) = 0;
    virtual void clear() = 0;
    virtual void addcompanion() = 0;
    virtual void removecompanion() = 0;
    virtual void setcompanion(int on) = 0;
    virtual void switchon() = 0;

    // Takes the item and the validator (owned; the previous one is deleted).
    void bind(HWND dlg, int id, davalid* v);
    void bindint(int* v);
    void binduint(unsigned* v);
    void bindulong(unsigned long* v);
    void bindbuf(char* v);
    void binddstr(dstring* v);
    void bindpath(varpath* v);
    // Null detaches: the item is disabled and cleared.
    void attach(daref* r);
    // 1 when stored or nothing needed storing; 0 when the content was refused.
    int commit();
    // A command for the control; handled ones make it dirty. The control's
    // own change notification (typing, a pick) makes it dirty and switches
    // an optional value on, but is left for the dialog to act on as well.
    int command(UINT msg, WPARAM wp, LPARAM lp);
    void settext(const char* text);
    void enable(int on);
    int dirty() const { return isdirty; }
    void setdirty() { isdirty = 1; }
    void cleardirty() { isdirty = 0; }
    int store();
    void display();
    // Show the attached value again as attaching shows it (a mixed value
    // cleared, its companion off), forgetting what the control shows now.
    void redisplay() { attach(current); }
    int companionid() const;
    HWND companion() const;
    daref* ref() const { return current; }
    davalid* validator() const { return valid; }

    darefint rint;
    darefuint ruint;
    darefulong rulong;
    darefbuf rbuf;
    darefdstr rdstr;
    darefpath rpath;
    int isdirty = 0;
    wndobj item;
    davalid* valid = 0;
    daref* current = 0;
    int hascompanion = 0;       // the companion (or third state) is up
    // Set while the program itself changes the item: its notifications are
    // no change by the author.
    int quiet = 0;

protected:
    // The notification by which the item says the author changed it; -1 for none.
    virtual int changecode() const { return -1; }

private:
    void show(daref* r);
};

// The kinds with a companion check box beside the control.
class dacompanioned : public dactl {
public:
    int isoff() override;
    int kindcommand(UINT msg, WPARAM wp, LPARAM lp) override;
    void addcompanion() override;
    void removecompanion() override;
    void setcompanion(int on) override;
    // The notification by which the control says it got the focus.
    virtual int focuscode() const = 0;

    int savedwidth = 0;
    int savedheight = 0;
};

class daedit : public dacompanioned {
public:
    int kind() const override { return kedit; }
    void clear() override;
    void switchon() override {}
    int focuscode() const override { return EN_SETFOCUS; }
protected:
    int changecode() const override { return EN_CHANGE; }
};

class dacombo : public dacompanioned {
public:
    int kind() const override { return kcombo; }
    void clear() override;
    void switchon() override;
    int focuscode() const override { return CBN_SETFOCUS; }
    // printf-style CB_ADDSTRING; the new index, or a negative CB_ERR.
    int addf(const char* format, ...);
protected:
    int changecode() const override { return CBN_SELCHANGE; }
};

class dacheck : public dactl {
public:
    int kind() const override { return kcheck; }
    int isoff() override;
    int kindcommand(UINT msg, WPARAM wp, LPARAM lp) override;
    void clear() override;
    void addcompanion() override;
    void removecompanion() override;
    void setcompanion(int on) override;
    void switchon() override {}
};

class dacolor : public dacompanioned {
public:
    int kind() const override { return kcolor; }
    int kindcommand(UINT msg, WPARAM wp, LPARAM lp) override;
    void clear() override;
    void switchon() override;
    // Owner-drawn buttons say nothing when focused.
    int focuscode() const override { return -1; }
    void setcolour(COLORREF c);

    COLORREF colour = 0;
};

// Controls that commit, clear and route commands together: up to 59.
class dagroup {
public:
    enum { slots = 60 };
    void clear();
    void add(dactl* c);
    int count() const;
    int anydirty() const;
    int commitall();
    int commit();
    void cleardirty();
    void clearall();
    void enable(int on);
    int command(UINT msg, WPARAM wp, LPARAM lp);
    void detach();

    dactl* members[slots] = {};
};

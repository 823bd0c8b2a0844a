// The base of the install-script events and the abstract classes that most
// kinds are built on.
#pragma once

#include "bstrm.h"
#include "dstring.h"
#include "iflist.h"

class srcwriter;

// Receives the installer variables an event sets or reads.
class varcollector {
public:
    virtual ~varcollector() {}
    virtual void declareint(const char* name) = 0;
    virtual void declaretext(const char* name) = 0;
};

class evbase : public fileowner, public strmsrc {};

// Undo modes: 0 "Undo", 1 "Don't undo", 2 "Don't log it down".
class event : public evbase {
public:
    event() {}
    virtual ~event() {}

    // fileowner: no files of its own.
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override;
    int isforstyle(bstl* style) override;

    virtual int typeid_() const = 0;
    virtual const char* summary() = 0;
    virtual void copyfrom(const event* other) = 0;      // same class only
    virtual int savefields(obstrm* s) = 0;
    virtual int autoupdate() { return 0; }
    virtual int helpid() const { return 0; }
    virtual void declarevars(varcollector* c) { (void)c; }
    virtual int emitcode(srcwriter* w) { (void)w; return 1; }
    virtual int save(obstrm* s);                        // base fields, then savefields
    virtual int flag() const { return 1; }
    virtual int hascode() const { return 0; }
    virtual int loadfields(ibstrm* s) = 0;
    virtual int load(ibstrm* s);                        // base fields, then loadfields

    int read(ibstrm* s) override { return load(s); }
    int write(obstrm* s) override { return save(s); }

    void copybase(const event* other);
    // A new event of the same kind with the same values, in no list; null when
    // the kind cannot make one.
    static event* clone(const event* src);
    // The two summaries are equal.
    int samesummary(event* other);

    slnode link;
    int undo = 0;
    int compdep = 0;
    dstring condition = "1";
    dstring description;
};

// printf into a static buffer that the next call overwrites: the whole text
// when shorter than 256 characters, else its first 256 and "...".
const char* fmtsummary(const char* format, ...);
enum { maxsummary = 256 + 3 };

// One text.
class ev1ss : public event {
public:
    dstring& text() { return txt; }
    const dstring& text() const { return txt; }
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
protected:
    dstring txt;
};

class evvar : public ev1ss {};      // the text names a result variable
class ev1f : public ev1ss {};       // the text is a path

// Two texts.
class ev2ss : public event {
public:
    dstring& text1() { return txt1; }
    dstring& text2() { return txt2; }
    const dstring& text1() const { return txt1; }
    const dstring& text2() const { return txt2; }
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
protected:
    dstring txt1;
    dstring txt2;
};

class evvarexp : public ev2ss {};   // result variable and expression
class ev2f : public ev2ss {};       // two paths

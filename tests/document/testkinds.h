// Event classes for the document's tests: a marker, a one-text and a
// two-text event (the stored forms of the program's kinds of those type ids)
// and a kind that owns install files.
#pragma once

#include "event.h"
#include "evkind.h"

class tmarker : public event {
public:
    explicit tmarker(int t) : type(t) {}
    int typeid_() const override { return type; }
    const char* summary() override { return fmtsummary("Marker%d()", type); }
    void copyfrom(const event*) override {}
    int savefields(obstrm*) override { return 1; }
    int loadfields(ibstrm*) override { return 1; }
    int type;
};

class tone : public evvar {
public:
    explicit tone(int t) : type(t) { txt.set("x"); }
    int typeid_() const override { return type; }
    const char* summary() override { return fmtsummary("%s = One%d()", txt.text(), type); }
    int type;
};

class ttwo : public evvarexp {
public:
    explicit ttwo(int t) : type(t) { txt1.set("x"); txt2.set("0"); }
    int typeid_() const override { return type; }
    const char* summary() override { return fmtsummary("%s = %s", txt1.text(), txt2.text()); }
    int type;
};

// Type 99: one install file, local path and archive name from its fields;
// a style name in `only` limits it to that style.
class tfiles : public event {
public:
    enum { type = 99 };
    tfiles() { compdep = 1; }
    int typeid_() const override { return type; }
    const char* summary() override { return fmtsummary("Files(%s)", local.text()); }
    void copyfrom(const event* o) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }
    int isforstyle(bstl* style) override;

    dstring local;
    dstring archive;
    int compressed = 1;
    int aux = 0;
    dstring only;
    iflist files;
};

// Every kind of the program and the file kind 99.
void registertestkinds();

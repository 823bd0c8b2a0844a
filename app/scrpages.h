// The seven tab pages of the install-screen designer and the "Specific data"
// pages inside them.
#pragma once

#include "dactl.h"
#include "keysub.h"
#include "lbobj.h"
#include "listedit.h"
#include "subdlg.h"

class instscr;
class varpath;

// Whole numbers of the screen in a keyed sub-page: up to four edits.
class numpage : public grouppage {
public:
    numpage(int k, const char* t) : pagekey(k), tmpl(t) {}
    void field(int id, int* value, int min);
    int key() override { return pagekey; }
    void attach(HWND host) override;
    int reload() override { return 1; }
    const char* templatename() override { return tmpl; }

    int pagekey;
    const char* tmpl;
    int count = 0;
    int ids[4] = {};
    int* values[4] = {};
    int mins[4] = {};
    daedit edits[4];
};

// What every page has: the screen, its host, its controls, and a sub-page
// switcher whose controls show only while the page is the current tab.
class scrpage : public tabpage {
public:
    explicit scrpage(const char* t) : tmpl(t) {}
    const char* tabname() override { return tmpl; }
    void shown() override { showclones(1); }
    void hidden() override { showclones(0); }
    void close() override;
    int validate() override { return group.commitall() && sub.validate(); }
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    // Binds the control to the page's item (no validator: any content) and
    // adds it to the group; the forms with a value bind that to it at once.
    void add(dactl* c, int id, davalid* v);
    void add(dactl* c, int id, davalid* v, int* value);
    void add(dactl* c, int id, davalid* v, varpath* value);
    void setsub(int frame);
    void showsub(int key);
    // The kind chosen in the combo stored and its sub-page shown; 0 when the
    // sub-page being left refused its content and the combo shows the old kind.
    int switchsub(int combo, int sel, int* kind);
    void showclones(int on);
    int selection(int id) const;

    const char* tmpl;
    instscr* scr = nullptr;
    HWND host = 0;
    int onscreen = 0;
    dagroup group;
    subdlgset sub;
};

class winpage : public scrpage {
public:
    winpage() : scrpage("DLGISCRWIN"), sizes(3, "DLGISCRWINSUB04") {}
    void init(HWND h) override;
    int validate() override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    numpage sizes;
};

class gradpage : public subdlgpage {
public:
    int key() override { return 0; }
    void attach(HWND h) override { host = h; }
    void close() override {}
    int reload() override { return 1; }
    int commit() override { return 1; }
    int validate() override { return 1; }
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    const char* templatename() override { return "DLGISCRWALLSUB01"; }
    instscr* scr = nullptr;
    HWND host = 0;
};

class wallbmppage : public grouppage {
public:
    explicit wallbmppage(int k) : kind(k) {}
    int key() override { return kind; }
    void attach(HWND h) override;
    int reload() override { return 1; }
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    const char* templatename() override { return "DLGISCRWALLSUB02"; }
    int kind;
    instscr* scr = nullptr;
    daedit file;
    dacombo level;
};

class wallpage : public scrpage {
public:
    wallpage() : scrpage("DLGISCRWALL"), tiled(1), stretched(2) {}
    void init(HWND h) override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    gradpage gradient;
    wallbmppage tiled, stretched;
};

class textpage : public scrpage {
public:
    textpage() : scrpage("DLGISCRTXTS") {}
    void init(HWND h) override;
    void close() override;
    int validate() override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void bindtext(int index);
    void select();
    void insert(int at);
    void remove();
    void naturalwidth();
    int commitbut(dactl* except);
    void fillfonts();

    int cur = -1;
    lbobj list;
    insdelsub keys;
    daedit text, x, y, h, w;
    dacomboedit font;
    dacheck bold, italic;
    dacombo effect;
};

class wmfpage : public scrpage {
public:
    wmfpage() : scrpage("DLGISCRWMF") {}
    void init(HWND h) override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void besth();
    dacheck enabled;
    daedit file, x, y, w, h;
};

class bmppage : public scrpage {
public:
    bmppage() : scrpage("DLGISCRBMP"), centred(0, "DLGISCRBMPSUB01"), fitted(1, "DLGISCRBMPSUB02") {}
    void init(HWND h) override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    dacheck enabled, transparent;
    daedit file, keyx, keyy;
    dacombo level, placement;
    numpage centred, fitted;
};

class btnpage : public scrpage {
public:
    btnpage() : scrpage("DLGISCRBTNS") {}
    void init(HWND h) override;
    daedit nums[12];
    dacheck enabled[3];
};

class gaugepage : public scrpage {
public:
    gaugepage() : scrpage("DLGISCRGAUG") {}
    void init(HWND h) override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    dacheck enabled;
    daedit x, y;
};

// Pages of a dialog that change with a selection: keyed pages that share one
// socket, and tabbed pages with one tab each.
#pragma once

#include "tdsocket.h"

class subdlgpage {
public:
    virtual ~subdlgpage() {}
    virtual int key() = 0;
    virtual void attach(HWND host) = 0;     // bind to the freshly shown items
    virtual void close() = 0;
    virtual int reload() = 0;
    virtual int commit() = 0;
    virtual int validate() = 0;             // 1: the page may be left
    virtual int handle(UINT msg, WPARAM wp, LPARAM lp) = 0;
    virtual const char* templatename() = 0;
};

// Up to 200 keyed pages, one shown at a time; the pages are the dialog's.
class subdlgset {
public:
    enum { maxpages = 200 };

    void init();
    void add(subdlgpage* p);
    void show(int key, int visible);
    void hide();
    int validate();
    int command(UINT msg, WPARAM wp, LPARAM lp);
    int reload();
    int commit();
    void deleteall();

    int count = 0;
    subdlgpage* current = 0;
    subdlgpage* pages[maxpages] = {};
    tdsocket socket;
};

class tabpage {
public:
    virtual ~tabpage() {}
    virtual void shown() {}
    virtual void hidden() {}
    virtual void init(HWND host) = 0;
    virtual void close() = 0;
    virtual int validate() = 0;
    virtual int handle(UINT msg, WPARAM wp, LPARAM lp) = 0;
    virtual const char* tabname() = 0;
};

// Up to 30 pages, page i on tab i.
class subdlgtab {
public:
    void clear();
    void add(tabpage* p);
    int create(HWND dlg, int placeholder, DWORD style);
    int bind(HWND dlg, int item);
    void close();
    int command(UINT msg, WPARAM wp, LPARAM lp);
    int validate();
    void select(int index);
    tabpage* current();

    tabpage* pages[tabctl::maxtabs] = {};
    tabctl tabs;

private:
    void start();
};

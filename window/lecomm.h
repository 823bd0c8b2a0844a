// The pages of a list editor's form: parts that switch on and off as the
// fields the selection needs change.
#pragma once

#include "lecmgr.h"
#include "tdsocket.h"

// A page that is only a state; the derived page reacts to the switch.
class lecswitch : public lecpage {
public:
    void on() override;
    void off() override;
    int ison() override { return state; }
    virtual void switched(int on) = 0;

    int state = 0;
};

// The page of one tab of a strip: on selects its tab.
class lectabpage : public lecpage {
public:
    void on() override;
    void off() override;
    int ison() override;
    virtual const char* tabname() = 0;
    virtual void onshown() {}
    virtual void onhidden() {}
    void bind(tabctl* t);

    HWND host = 0;
    tabctl* tabs = 0;
};

// The page of a template shown in a socket: on clones its controls.
class lecsubpage : public lecpage {
public:
    void on() override;
    void off() override;
    int ison() override { return shown; }
    virtual const char* templatename() { return 0; }
    virtual void onshown() {}
    virtual void onhidden() {}
    void bind(tdsocket* s);

    HWND host = 0;
    int shown = 0;
    tdsocket* socket = 0;
};

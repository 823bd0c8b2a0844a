// The small records of the project document: general information, summary,
// loader and uninstaller settings.
#pragma once

#include <stdint.h>
#include "bstrm.h"
#include "dstring.h"
#include "filetime.h"
#include "fpath.h"

class ginfo : public strmsrcfix {
public:
    ginfo() {}
    ginfo(const ginfo& other);
    ginfo& operator=(const ginfo&) = delete;
    int setappname(const char* name) { return appname.set(name); }
    strmsrc** fieldtable() override;

    int mincopytime = 500;          // milliseconds per file at least
    int use3d = 1;
    int closepm = 1;                // close Program Manager when started for DDE
    uint32_t version1 = 0;          // package version a (high 16 bits), b (low)
    uint32_t version2 = 0;          // c (high 16 bits), d (low)
    dstring appname = "Corvane Installer";
};

class docsum : public strmsrcfix {
public:
    docsum();
    docsum(const docsum& other);
    docsum& operator=(const docsum&) = delete;
    strmsrc** fieldtable() override;

    dstring creator;
    dstring company;
    dstring keywords;
    dstring internet;
    dstring compuserve;
    dstring phone;
    dstring fax;
    dstring comment;
    filetime date;
};

class instldr : public strmsrcfix {
public:
    instldr() {}
    instldr(const instldr& other);
    instldr& operator=(const instldr&) = delete;
    // "setup.exe" when the loader is called setup, else "install.exe".
    const char* loadername() const { return callsetup ? "setup.exe" : "install.exe"; }
    strmsrc** fieldtable() override;

    unsigned freespace = 30;        // units of 10 KB
    int fromdos = 0;
    int callsetup = 1;
    stcpath icon;
    dstring message = "Copying temporary support file. Please wait...";
};

// User interface: 0 "Simple", 1 "Advanced", 2 "None".
class uninst : public strmsrcfix {
public:
    uninst() {}
    uninst(const uninst& other) : strmsrcfix(), ui(other.ui), mintime(other.mintime) {}
    uninst& operator=(const uninst&) = delete;
    strmsrc** fieldtable() override;

    int ui = 0;
    uint32_t mintime = 100;
};

// User dialogs: dialogs of the author's own that the installer shows.
#pragma once

#include "bmpsrc.h"
#include "dstring.h"
#include "iflist.h"

class varcollector;

// Types: 0 "Static", 1 "Bitmap", 2 "Edit", 3 "Combo", 4 "Help Button",
// 5 "Exit Button", 6 "Editor".
class usrctl : public strmsrc {
public:
    // A new control shows no bitmap until one is chosen.
    usrctl() { bitmap.file.set(""); }
    int assign(const usrctl& other);
    // The type with its default text (and strings for a combo).
    void settype(int t);
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    int type = 0;
    int x = 0;
    int y = 0;
    int w = 30;
    int h = 8;
    int retval = 0;                 // what an exit button returns
    int readonly = 0;               // an editor control allows no changes
    bmpsrc bitmap;
    dstring textfile;               // shown by an editor control
    dstring text;                   // label, button text or variable name
    dstring strings;                // a combo's choices, one per line
};

class ucnode : public usrctl {
public:
    slnode link;
};

class uclist : public sl<ucnode>, public strmsrc {
public:
    int copy(const uclist& other);
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

class usrdlg : public strmsrc {
public:
    usrdlg() {}
    int assign(const usrdlg& other);
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    int cx = 500;
    int cy = 500;
    int width = 220;
    int height = 160;
    int helpid = 0;
    int billboard = 0;
    uclist controls;
    dstring name = "Dialog";
    dstring title = "Title";
};

class udnode : public usrdlg {
public:
    slnode link;
};

// The document's user dialogs and the install files of their bitmaps.
class udlist : public sl<udnode>, public fileowner, public strmsrc {
public:
    int copy(const udlist& other);
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }
    // Edit controls declare text variables, combos int variables.
    void declarevars(varcollector* c);
    // The install files (absent before version 302), then the dialogs.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    iflist files;
};

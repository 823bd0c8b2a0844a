// The install screen: the full-screen background window the installer shows
// while it runs. Positions and sizes are thousandths of the screen window's
// client width (x, w) or height (y, h).
#pragma once

#include <windows.h>
#include "bmpsrc.h"
#include "fpath.h"
#include "iflist.h"

// An element with a position. read and write give its stream form; readown
// and writeown the fields a subclass adds.
class gadgetmv : public strmsrc {
public:
    gadgetmv(int ax, int ay, int en) : x(ax), y(ay), enabled(en) {}
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    virtual int readown(ibstrm* s) { (void)s; return 1; }
    virtual int writeown(obstrm* s) { (void)s; return 1; }
    int x;
    int y;
    int enabled;
};

// An element with a position and a size.
class gadgetsz : public strmsrc {
public:
    gadgetsz() : gadgetsz(450, 450, 100, 100, 0) {}
    gadgetsz(int ax, int ay, int aw, int ah, int en) : x(ax), y(ay), w(aw), h(ah), enabled(en) {}
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    virtual int readown(ibstrm* s) { (void)s; return 1; }
    virtual int writeown(obstrm* s) { (void)s; return 1; }
    void copysize(const gadgetsz& o);
    int x;
    int y;
    int w;
    int h;
    int enabled;
};

// A text element.
class gadtxt : public gadgetsz {
public:
    enum { plain = 0, raised = 1, shadow = 2 };
    gadtxt();
    int readown(ibstrm* s) override;
    int writeown(obstrm* s) override;
    // 0 when memory runs out.
    int assign(const gadtxt& o);
    // The width the text needs in its font at its height, in thousandths of
    // the desktop's width; 0 when it cannot be measured.
    int naturalwidth() const;
    void setnaturalwidth() { w = naturalwidth(); }
    int effect;                 // 0 none, 1 "3D", 2 shadow
    int bold;
    int italic;
    dstring text;
    dstring font;
    COLORREF colour;
};

class gtnode : public gadtxt {
public:
    slnode link;
};

// The texts in drawing order (later ones over earlier ones); owns them.
class gtlist : public sl<gtnode> {
public:
    int read(ibstrm* s);
    int write(obstrm* s) const;
    // A new node with the values of t; null when memory runs out.
    static gtnode* clone(const gadtxt& t);
    // A new node read from s; null when the read fails.
    static gtnode* readnode(ibstrm* s);
    // Replace the texts by copies of o's; 0 when memory runs out.
    int assign(const gtlist& o);
};

// The bitmap element.
class gadbmp : public gadgetsz {
public:
    enum { centred = 0, fitted = 1 };
    gadbmp() : placement(centred), keyx(0), keyy(0), transparent(0) {}
    int readown(ibstrm* s) override;    // fails unless placement 0/1, key >= 0
    int writeown(obstrm* s) override;
    void copy(const gadbmp& o);
    int placement;
    int keyx;                   // the pixel whose colour is transparent
    int keyy;
    int transparent;
    bmpsrc picture;
};

// The metafile element.
class gadwmf : public gadgetsz {
public:
    gadwmf() : path("c:\\picture.wmf") {}
    int readown(ibstrm* s) override { return s->readpath(&path); }
    int writeown(obstrm* s) override { return s->writepath(path); }
    stcpath path;
};

// The gauge dialog with its two bars; x and y are its centre.
class gadgau : public gadgetmv {
public:
    gadgau() : gadgetmv(500, 500, 0), ramcolour(RGB(0, 255, 0)), cpucolour(RGB(255, 0, 0)) {}
    int readown(ibstrm* s) override;
    int writeown(obstrm* s) override;
    COLORREF ramcolour;
    COLORREF cpucolour;
};

// A picture button: its command and the names of its two bitmaps.
class gadbtn : public gadgetsz {
public:
    explicit gadbtn(int ay) : gadgetsz(900, ay, 90, 65, 1) {}
    virtual int command() const = 0;
    virtual const char* upname() const = 0;
    virtual const char* downname() const = 0;
};

class gadxit : public gadbtn {
public:
    gadxit() : gadbtn(920) {}
    int command() const override { return 1000; }
    const char* upname() const override { return "BMEXITUP"; }
    const char* downname() const override { return "BMEXITDN"; }
};

class gadhlp : public gadbtn {
public:
    gadhlp() : gadbtn(840) {}
    int command() const override { return 1001; }
    const char* upname() const override { return "BMHELPUP"; }
    const char* downname() const override { return "BMHELPDN"; }
};

class gadmin : public gadbtn {
public:
    gadmin() : gadbtn(760) {}
    int command() const override { return 1002; }
    const char* upname() const override { return "BMMINZUP"; }
    const char* downname() const override { return "BMMINZDN"; }
};

class instscr : public fileowner, public strmsrc {
public:
    enum { fullscreen = 0, maximized = 1, aswallpaper = 2, specified = 3 };
    enum { wallgradient = 0, walltiled = 1, wallstretched = 2 };

    instscr();
    // Every saved value and copies of the texts; the install files start
    // empty. assign answers 0 when memory runs out.
    instscr(const instscr& o);
    instscr& operator=(const instscr&) = delete;
    int assign(const instscr& o);
    ~instscr() override;

    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }

    int sizemode;               // 0 "Full screen" ... 3 "Specified below"
    int width;                  // thousandths of the screen, for mode 3
    int height;
    int wallkind;               // 0 gradient, 1 bitmap tiled, 2 bitmap stretched
    DWORD style;
    gtlist texts;
    iflist files;               // derived at the last rebuild
    COLORREF corners[4];        // upper left, upper right, lower left, lower right
    gadbmp bitmap;
    gadwmf metafile;
    gadgau gauge;
    gadxit exitbtn;
    gadhlp helpbtn;
    gadmin minbtn;
    bmpsrc wallpaper;

private:
    int rebuild();
};

// Window objects: anything that can name its window, and the operations
// every such object has (text and numbers, geometry, commands, error boxes,
// the update lock and the cloning of template controls).
#pragma once

#include <windows.h>
#include <stdarg.h>

class dstring;

// WM_COMMAND packing, shared by every dialog and window.
inline int cmdid(WPARAM wp) { return LOWORD(wp); }
inline int cmdcode(WPARAM wp) { return HIWORD(wp); }
inline HWND cmdhwnd(LPARAM lp) { return (HWND)lp; }
inline WPARAM makecmd(int id, int code) { return MAKEWPARAM((WORD)id, (WORD)code); }

// A text check handed to abswndobj::getvalue: nonzero accepts the text.
class txtparser {
public:
    virtual ~txtparser() {}
    virtual int parse(const char* text) = 0;
};

class abswndobj {
public:
    virtual ~abswndobj() {}
    virtual HWND hwnd() const = 0;

    // Text and numbers. Formatted texts are cut at 511 characters.
    int printf(const char* format, ...);
    int vprintf(const char* format, va_list ap);
    int scanf(const char* format, ...);         // sscanf of the whole text
    int getint(int* v);         // one number and nothing but blanks around it,
    int getuint(unsigned* v);   // within the type's range; 0 and the target
    int getlong(long* v);       // unchanged otherwise
    int gettext(dstring* text, const char* blankmsg = 0);
    int getvalue(txtparser* parser, const char* blankmsg = 0);

    // Error reports: an "Error" box owned by this window.
    int errorbox(const char* format, ...);
    int verrorbox(const char* format, va_list ap);
    int itemerror(int id, const char* format, ...);
    int fielderror(const char* format, ...);
    void nomemory();

    // Geometry.
    void centre(HWND over = 0);
    void centreat(int x, int y);
    void rectinparent(RECT* r) const;
    int width() const;
    int height() const;
    int clientwidth() const;
    int clientheight() const;
    void resizecentred(int w, int h, int repaint);
    void setclientsize(int w, int h, int hasmenu);
    void fitto(HWND other, int hasmenu);
    DWORD dropextent() const;
    // Size the window so that dropextent reports w and h.
    void setdropextent(int w, int h) const;
    void permilletoscreen(POINT* p) const;
    int permillex(int x) const;
    int permilley(int y) const;
    void invalidateitem(int id);
    void setzorder(HWND after, UINT flags);
    HWND sibling(int n) const;
    void movegroup(int first, int count, int fromid, int toid, int show);
    void minimize();
    void maximize();
    HMENU menu() const;
    int is(HWND h) const { return hwnd() == h; }
    int isclass(const char* name) const;

    // Commands.
    LRESULT sendcommand(LPARAM lp, int id, int code);
    int postcommand(LPARAM lp, int id, int code);
    LRESULT notifyparent(int code);
    int postnotifyparent(int code);

    // One window of the process at a time may be locked against updates;
    // the lock nests.
    void lockupdate(int on);
    static HWND lockedwindow();

    // Copy the controls of a template (all but its first, the position
    // marker) into this dialog after the placeholder item; the count made.
    int clonectls(const char* name, int placeholder, int visible);
    int clonectlsid(int id, int placeholder, int visible);
    void destroyctls(int placeholder, int count);
};

// A window object around a handle it does not own.
class wndobj : public abswndobj {
public:
    wndobj(HWND h = 0) : wnd(h) {}
    HWND hwnd() const override { return wnd; }
    HWND wnd;
};

class cbobj : public wndobj {
public:
    cbobj(HWND h = 0) : wndobj(h) {}
    // A formatted line added with CB_ADDSTRING (cut at 256 bytes); its index.
    int addf(const char* format, ...);
};

// The whole text of a window (GetWindowTextLength, not a fixed buffer);
// 0 when memory runs out.
int readtext(HWND h, dstring* text);

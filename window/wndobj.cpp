/*
 * Implements what window objects share, working through the handle that hwnd() returns. Text input
 * passes through readtext, and the number readers add parsenum's syntax and range checks before
 * touching their target. Geometry is measured in screen coordinates and converted to the parent's
 * client coordinates for child windows, since that is what MoveWindow and SetWindowPos expect. The
 * command helpers pack an id and code into WM_COMMAND and either send it and wait, or post it and
 * return.
 */
#include "wndobj.h"
#include "dstring.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int readtext(HWND h, dstring* text)
{
    int n = GetWindowTextLengthA(h);
    if (n <= 0)
        return text->set("");
    dstring s;
    if (!s.reserve(n))
        return 0;
    // reserve leaves n + 1 bytes; the text may come out shorter than announced.
    char* p = (char*)s.text();
    int got = GetWindowTextA(h, p, n + 1);
    // The terminator is placed by the clamped count, so the string ends inside the reserved n + 1
    // bytes whatever the call returned.
    p[got < 0 ? 0 : (got > n ? n : got)] = 0;
    return text->set(p);
}

int abswndobj::printf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vprintf(format, ap);
    va_end(ap);
    return r;
}

int abswndobj::vprintf(const char* format, va_list ap)
{
    char buf[512];
    vsnprintf(buf, sizeof buf, format, ap);
    return SetWindowTextA(hwnd(), buf) != 0;
}

// Returns 0 when the text can't be read, otherwise vsscanf's result: the number of fields
// converted, or EOF (negative) for an empty text. Callers should compare with the count they
// expect, not test for nonzero.
int abswndobj::scanf(const char* format, ...)
{
    dstring s;
    if (!readtext(hwnd(), &s))
        return 0;
    va_list ap;
    va_start(ap, format);
    int r = vsscanf(s.text(), format, ap);
    va_end(ap);
    return r;
}

// The text as one decimal number with optional blanks around it. Numbers
// out of range are refused rather than wrapped; unsigned refuses a sign.
static int parsenum(HWND h, int issigned, long long lo, long long hi, long long* out)
{
    dstring s;
    if (!readtext(h, &s))
        return 0;
    const char* p = s.text();
    while (isspace((unsigned char)*p))
        p++;
    if (!issigned && *p == '-')
        return 0;
    // A digit must follow the optional sign. Without this test an empty text would pass as 0,
    // because strtoll converts nothing and leaves end on the terminator.
    if (!isdigit((unsigned char)(*p == '-' || *p == '+' ? p[1] : *p)))
        return 0;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end;
    long long v = strtoll(p, &end, 10);
    // For getint, 2147483648 fits in a long long but exceeds hi, so it is refused here; ERANGE
    // catches numbers too long even for that.
    if (errno == ERANGE || v < lo || v > hi)
        return 0;
    while (isspace((unsigned char)*end))
        end++;
    if (*end)
        return 0;
    *out = v;
    return 1;
}

int abswndobj::getint(int* v)
{
    long long n;
    if (!parsenum(hwnd(), 1, INT_MIN, INT_MAX, &n))
        return 0;
    *v = (int)n;
    return 1;
}

int abswndobj::getuint(unsigned* v)
{
    long long n;
    if (!parsenum(hwnd(), 0, 0, UINT_MAX, &n))
        return 0;
    *v = (unsigned)n;
    return 1;
}

int abswndobj::getlong(long* v)
{
    long long n;
    if (!parsenum(hwnd(), 1, LONG_MIN, LONG_MAX, &n))
        return 0;
    *v = (long)n;
    return 1;
}

int abswndobj::gettext(dstring* text, const char* blankmsg)
{
    if (!readtext(hwnd(), text)) {
        nomemory();
        return 0;
    }
    if (blankmsg && text->isblank()) {
        // The message is passed as an argument, not as the format, so a percent sign in it is
        // printed as it stands.
        fielderror("%s", blankmsg);
        return 0;
    }
    return 1;
}

int abswndobj::getvalue(txtparser* parser, const char* blankmsg)
{
    dstring s;
    if (!gettext(&s, blankmsg))
        return 0;
    return parser->parse(s.text());
}

// Without a given window it centres over the parent, and without a parent over the desktop.
void abswndobj::centre(HWND over)
{
    if (!over)
        over = GetParent(hwnd());
    if (!over)
        over = GetDesktopWindow();
    RECT r;
    GetWindowRect(over, &r);
    centreat((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void abswndobj::centreat(int x, int y)
{
    RECT r;
    GetWindowRect(hwnd(), &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    int left = x - w / 2, top = y - h / 2;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The right and bottom edges are corrected first and the left and top last, so a window too
    // large for the screen keeps its top left corner visible: 1200 wide on a 1024 screen gives
    // left -176, then 0.
    if (left + w - 1 > sw - 1)
        left = sw - w;
    if (top + h - 1 > sh - 1)
        top = sh - h;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    POINT p = { left, top };
    HWND parent = GetParent(hwnd());
    if (parent && (GetWindowLongA(hwnd(), GWL_STYLE) & WS_CHILD))
        ScreenToClient(parent, &p);
    MoveWindow(hwnd(), p.x, p.y, w, h, FALSE);
}

void abswndobj::rectinparent(RECT* r) const
{
    GetWindowRect(hwnd(), r);
    HWND parent = GetParent(hwnd());
    // An owned popup also gets a handle from GetParent but is positioned in screen coordinates, so
    // only WS_CHILD windows are converted. Mapping both points at once treats them as a rectangle.
    if (parent && (GetWindowLongA(hwnd(), GWL_STYLE) & WS_CHILD))
        MapWindowPoints(0, parent, (POINT*)r, 2);
}

int abswndobj::width() const
{
    RECT r;
    GetWindowRect(hwnd(), &r);
    return r.right - r.left;
}

int abswndobj::height() const
{
    RECT r;
    GetWindowRect(hwnd(), &r);
    return r.bottom - r.top;
}

int abswndobj::clientwidth() const
{
    RECT r;
    GetClientRect(hwnd(), &r);
    return r.right - r.left;
}

int abswndobj::clientheight() const
{
    RECT r;
    GetClientRect(hwnd(), &r);
    return r.bottom - r.top;
}

void abswndobj::resizecentred(int w, int h, int repaint)
{
    if (!w || !h)
        return;
    RECT r;
    rectinparent(&r);
    int ow = r.right - r.left, oh = r.bottom - r.top;
    if (ow == w && oh == h)
        return;
    // Half of the size difference goes to each side: shrinking from 300 to 200 moves the left edge
    // right by 50, and growing moves it left.
    MoveWindow(hwnd(), r.left + (ow - w) / 2, r.top + (oh - h) / 2, w, h, repaint);
}

void abswndobj::setclientsize(int w, int h, int hasmenu)
{
    if (clientwidth() == w && clientheight() == h)
        return;
    RECT a = { 0, 0, w, h };
    DWORD style = (DWORD)GetWindowLongA(hwnd(), GWL_STYLE);
    // The extended style counts too: an MDI child's edge would otherwise
    // leave the client a few pixels short, and WM_SIZE would never settle.
    AdjustWindowRectEx(&a, style, hasmenu, (DWORD)GetWindowLongA(hwnd(), GWL_EXSTYLE));
    RECT r;
    rectinparent(&r);
    MoveWindow(hwnd(), r.left, r.top, a.right - a.left, a.bottom - a.top, (style & WS_CHILD) != 0);
}

// Moves other to its parent's client origin at its present size, then sizes this window so that
// its client area is exactly as large.
void abswndobj::fitto(HWND other, int hasmenu)
{
    wndobj o(other);
    int w = o.width(), h = o.height();
    MoveWindow(other, 0, 0, w, h, TRUE);
    setclientsize(w, h, hasmenu);
}

DWORD abswndobj::dropextent() const
{
    RECT r;
    if (isclass("COMBOBOX"))
        SendMessageA(hwnd(), CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&r);
    else
        GetWindowRect(hwnd(), &r);
    return MAKELONG((WORD)(r.right - r.left), (WORD)(r.bottom - r.top));
}

// Wine's combo boxes report the height of their list alone but take a new
// height as the whole: the size is set again by the difference, so that a
// combo box keeps its list however often it is resized or cloned.
void abswndobj::setdropextent(int w, int h) const
{
    SetWindowPos(hwnd(), 0, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!isclass("COMBOBOX"))
        return;
    // If 200 was asked for and 180 is reported, the second call asks for 220, which makes the
    // report come out at 200.
    int got = HIWORD(dropextent());
    if (got != h)
        SetWindowPos(hwnd(), 0, 0, 0, w, h + (h - got), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes thousandths of the client area: x = 500 in a client 640 wide is 320, which is then shifted
// to screen coordinates. The point is changed in place.
void abswndobj::permilletoscreen(POINT* p) const
{
    p->x = MulDiv(p->x, clientwidth(), 1000);
    p->y = MulDiv(p->y, clientheight(), 1000);
    ClientToScreen(hwnd(), p);
}

int abswndobj::permillex(int x) const
{
    POINT p = { x, 0 };
    permilletoscreen(&p);
    return p.x;
}

int abswndobj::permilley(int y) const
{
    POINT p = { 0, y };
    permilletoscreen(&p);
    return p.y;
}

void abswndobj::invalidateitem(int id)
{
    HWND item = GetDlgItem(hwnd(), id);
    if (!item)
        return;
    RECT r;
    wndobj(item).rectinparent(&r);
    InvalidateRect(hwnd(), &r, TRUE);
}

void abswndobj::setzorder(HWND after, UINT flags)
{
    SetWindowPos(hwnd(), after, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
}

// Steps n windows down the Z order. Zero or a negative n gives this window itself, and running
// past the last sibling gives null.
HWND abswndobj::sibling(int n) const
{
    HWND h = hwnd();
    while (h && n-- > 0)
        h = GetWindow(h, GW_HWNDNEXT);
    return h;
}

// Moves count siblings from item first on by the distance from item fromid
// to item toid, shows or hides them, then repaints this dialog.
void abswndobj::movegroup(int first, int count, int fromid, int toid, int show)
{
    HWND from = GetDlgItem(hwnd(), fromid), to = GetDlgItem(hwnd(), toid);
    HWND h = GetDlgItem(hwnd(), first);
    if (!from || !to || !h)
        return;
    RECT a, b;
    wndobj(from).rectinparent(&a);
    wndobj(to).rectinparent(&b);
    // The distance is taken before anything moves, since from or to may belong to the group. With
    // from at (10, 10) and to at (10, 60), each window in the group moves down by 50.
    int dx = b.left - a.left, dy = b.top - a.top;
    // Ends early when there are fewer than count siblings. The walk follows the Z order, which
    // SWP_NOZORDER leaves unchanged while it runs.
    for (int i = 0; h && i < count; i++, h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r;
        wndobj(h).rectinparent(&r);
        SetWindowPos(h, 0, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER |
            SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    InvalidateRect(hwnd(), 0, TRUE);
}

void abswndobj::minimize()
{
    // Calling the default procedure directly bypasses any WM_SYSCOMMAND handling in the window's
    // own procedure.
    DefWindowProcA(hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void abswndobj::maximize()
{
    DefWindowProcA(hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

HMENU abswndobj::menu() const
{
    return GetMenu(hwnd());
}

// Compares without regard to case. The buffer holds 39 characters, so a longer class name is cut
// and can't match in full.
int abswndobj::isclass(const char* name) const
{
    char cls[40];
    if (!GetClassNameA(hwnd(), cls, sizeof cls))
        return 0;
    return lstrcmpiA(cls, name) == 0;
}

LRESULT abswndobj::sendcommand(LPARAM lp, int id, int code)
{
    return SendMessageA(hwnd(), WM_COMMAND, makecmd(id, code), lp);
}

// The result tells only that the message was queued, not how it was handled; sendcommand waits and
// returns the handler's answer.
int abswndobj::postcommand(LPARAM lp, int id, int code)
{
    return PostMessageA(hwnd(), WM_COMMAND, makecmd(id, code), lp) != 0;
}

// Sends what a standard control would: its own id and the code in wParam, its handle in lParam.
LRESULT abswndobj::notifyparent(int code)
{
    return SendMessageA(GetParent(hwnd()), WM_COMMAND,
        makecmd(GetDlgCtrlID(hwnd()), code), (LPARAM)hwnd());
}

int abswndobj::postnotifyparent(int code)
{
    return PostMessageA(GetParent(hwnd()), WM_COMMAND,
        makecmd(GetDlgCtrlID(hwnd()), code), (LPARAM)hwnd()) != 0;
}

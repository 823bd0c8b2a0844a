/*
 * Wraps list box messages so that lines can be replaced, moved and copied by index, within one box
 * or into another. Moves and copies read a line into an lbline with readline and put it back with
 * insertline, so text and item data travel together. Whole selections are gathered by selitems as
 * index arrays and run through moveset or copyset, which work on the box through lbmseq. Boxes
 * without strings take the item data in place of the text, as isitemdata tells. No lines are kept
 * between calls; the window holds them.
 */
#include "lbobj.h"
#include "check.h"
#include "dstring.h"

#include <new>
#include <stdio.h>

int lbkeeptop = 1;
int lbkeepcaret = 1;

int vaddstring(HWND h, UINT msg, const char* format, va_list ap)
{
    char buf[256];
    vsnprintf(buf, sizeof buf, format, ap);
    return (int)SendMessageA(h, msg, 0, (LPARAM)buf);
}

int cbobj::addf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vaddstring(hwnd(), CB_ADDSTRING, format, ap);
    va_end(ap);
    return r;
}

namespace {

// One line as it can be put back: text (or item data) and selection.
struct lbline {
    dstring text;
    LPARAM data = 0;
    int selected = 0;
};

}

static int readline(const lbobj* l, int i, lbline* out)
{
    HWND h = l->hwnd();
    out->data = (LPARAM)SendMessageA(h, LB_GETITEMDATA, (WPARAM)i, 0);
    out->selected = SendMessageA(h, LB_GETSEL, (WPARAM)i, 0) > 0;
    // An item-data box has no text to ask for; the data read above is the whole line.
    if (l->isitemdata())
        return 1;
    int n = (int)SendMessageA(h, LB_GETTEXTLEN, (WPARAM)i, 0);
    if (n < 0)
        return 0;
    if (n == 0)
        return out->text.set("");
    if (!out->text.reserve(n))
        return 0;
    char* p = (char*)out->text.text();
    SendMessageA(h, LB_GETTEXT, (WPARAM)i, (LPARAM)p);
    p[n] = 0;
    return 1;
}

// Inserts a line at i (the count or more appends); the index it got.
static int insertline(const lbobj* l, int i, const lbline& line)
{
    HWND h = l->hwnd();
    // LB_INSERTSTRING takes -1 as the end of the list and, unlike LB_ADDSTRING, does not sort, so
    // the line stays where it is put.
    WPARAM at = i >= l->count() ? (WPARAM)-1 : (WPARAM)i;
    LPARAM what = l->isitemdata() ? line.data : (LPARAM)line.text.text();
    int k = (int)SendMessageA(h, LB_INSERTSTRING, at, what);
    if (k >= 0 && !l->isitemdata())
        SendMessageA(h, LB_SETITEMDATA, (WPARAM)k, line.data);
    return k;
}

int lbobj::count() const
{
    return (int)SendMessageA(wnd, LB_GETCOUNT, 0, 0);
}

int lbobj::ismulti() const
{
    return (GetWindowLongA(wnd, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int lbobj::isitemdata() const
{
    LONG s = GetWindowLongA(wnd, GWL_STYLE);
    return (s & LBS_OWNERDRAWFIXED) && !(s & LBS_HASSTRINGS);
}

int lbobj::top() const
{
    return (int)SendMessageA(wnd, LB_GETTOPINDEX, 0, 0);
}

void lbobj::settop(int i)
{
    SendMessageA(wnd, LB_SETTOPINDEX, (WPARAM)(i < 0 ? 0 : i), 0);
}

int lbobj::lineheight() const
{
    int h = (int)SendMessageA(wnd, LB_GETITEMHEIGHT, 0, 0);
    // At least 1, because hitclient and ensurevisible divide by it.
    return h > 0 ? h : 1;
}

void lbobj::suspend() const
{
    // A plain switch without a count: after two calls of suspend, one resume already turns drawing
    // on again.
    SendMessageA(wnd, WM_SETREDRAW, FALSE, 0);
}

void lbobj::resume() const
{
    SendMessageA(wnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(wnd, 0, TRUE);
}

int lbobj::replaceline(int i, LPARAM textordata, int ownonly)
{
    if (i < 0 || i >= count())
        return 0;
    int cur = (int)SendMessageA(wnd, LB_GETCURSEL, 0, 0);
    int own = SendMessageA(wnd, LB_GETSEL, (WPARAM)i, 0) > 0;
    int caret = (int)SendMessageA(wnd, LB_GETCARETINDEX, 0, 0);
    int t = top();
    LPARAM data = (LPARAM)SendMessageA(wnd, LB_GETITEMDATA, (WPARAM)i, 0);
    suspend();
    int k = (int)SendMessageA(wnd, LB_INSERTSTRING, (WPARAM)i, textordata);
    if (k >= 0) {
        if (!isitemdata())
            SendMessageA(wnd, LB_SETITEMDATA, (WPARAM)i, data);
        SendMessageA(wnd, LB_DELETESTRING, (WPARAM)(i + 1), 0);
        if (ismulti())
            SendMessageA(wnd, LB_SETSEL, (WPARAM)own, (LPARAM)i);
        else if (ownonly ? own : cur >= 0)
            SendMessageA(wnd, LB_SETCURSEL, (WPARAM)(ownonly ? i : cur), 0);
        if (lbkeepcaret && !ownonly && caret >= 0)
            SendMessageA(wnd, LB_SETCARETINDEX, (WPARAM)caret, FALSE);
        if (lbkeeptop)
            settop(t);
    }
    resume();
    return k >= 0;
}

int lbobj::replace(int i, const char* text)
{
    return replaceline(i, (LPARAM)text, 0);
}

int lbobj::replacemulti(int i, LPARAM textordata)
{
    return replaceline(i, textordata, 1);
}

int lbobj::remove(int i)
{
    if (i < 0 || i >= count())
        return 0;
    int selected = SendMessageA(wnd, LB_GETSEL, (WPARAM)i, 0) > 0;
    int t = top();
    SendMessageA(wnd, LB_DELETESTRING, (WPARAM)i, 0);
    if (lbkeeptop && selected)
        settop(i < t ? t - 1 : t);
    return 1;
}

int lbobj::addf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vaddstring(wnd, LB_ADDSTRING, format, ap);
    va_end(ap);
    return r;
}

int lbobj::hitcursor() const
{
    POINT p;
    GetCursorPos(&p);
    return hitscreen(p.x, p.y);
}

int lbobj::hitscreen(int x, int y) const
{
    POINT p = { x, y };
    ScreenToClient(wnd, &p);
    return hitclient(p.x, p.y);
}

int lbobj::hitclient(int x, int y) const
{
    RECT r;
    GetClientRect(wnd, &r);
    POINT p = { x, y };
    if (!PtInRect(&r, p))
        return -1;
    int n = count();
    int i = top() + y / lineheight();
    return i >= n ? n : i;
}

int lbobj::copyline(int i, int j)
{
    int n = count();
    if (i < 0 || i >= n || j < 0)
        return 0;
    lbline line;
    if (!readline(this, i, &line))
        return 0;
    int t = top();
    int k = insertline(this, j, line);
    if (k < 0)
        return 0;
    int source = i >= k ? i + 1 : i;
    if (line.selected) {
        if (ismulti()) {
            SendMessageA(wnd, LB_SETSEL, FALSE, (LPARAM)source);
            SendMessageA(wnd, LB_SETSEL, TRUE, (LPARAM)k);
        } else {
            SendMessageA(wnd, LB_SETCURSEL, (WPARAM)k, 0);
        }
    }
    if (lbkeeptop)
        settop(t);
    return 1;
}

int lbobj::copyitem(int i, int j)
{
    return copyline(i, j);
}

int lbobj::copyitemdata(int i, int j)
{
    return copyline(i, j);
}

int lbobj::moveline(int i, int j)
{
    int n = count();
    if (i < 0 || i >= n || j < 0)
        return 0;
    if (j == i || j == i + 1)
        return 1;
    lbline line;
    if (!readline(this, i, &line))
        return 0;
    int t = top();
    SendMessageA(wnd, LB_DELETESTRING, (WPARAM)i, 0);
    int k = insertline(this, j > i ? j - 1 : j, line);
    if (k < 0)
        return 0;
    if (ismulti())
        SendMessageA(wnd, LB_SETSEL, (WPARAM)line.selected, (LPARAM)k);
    else if (line.selected)
        SendMessageA(wnd, LB_SETCURSEL, (WPARAM)k, 0);
    if (lbkeeptop)
        settop(t);
    return 1;
}

int lbobj::moveitem(int i, int j)
{
    return moveline(i, j);
}

int lbobj::moveitemdata(int i, int j)
{
    return moveline(i, j);
}

void lbobj::removeselected()
{
    suspend();
    // Backwards, so that a delete does not shift lines still to be looked at.
    for (int i = count() - 1; i >= 0; i--)
        if (SendMessageA(wnd, LB_GETSEL, (WPARAM)i, 0) > 0)
            SendMessageA(wnd, LB_DELETESTRING, (WPARAM)i, 0);
    resume();
}

int lbobj::selcount() const
{
    if (ismulti())
        return (int)SendMessageA(wnd, LB_GETSELCOUNT, 0, 0);
    return SendMessageA(wnd, LB_GETCURSEL, 0, 0) >= 0 ? 1 : 0;
}

int lbobj::cursel() const
{
    if (!ismulti())
        return (int)SendMessageA(wnd, LB_GETCURSEL, 0, 0);
    // In a multiple-selection box LB_GETCURSEL would give the focused line, selected or not. The
    // one selected line is fetched as a list of one instead; with none or several the result is
    // -1.
    if (selcount() != 1)
        return -1;
    int i = -1;
    SendMessageA(wnd, LB_GETSELITEMS, 1, (LPARAM)&i);
    return i;
}

void lbobj::select(int i, int on)
{
    // Selecting a line can scroll it into view, so the old top is put back. In a single-selection
    // box, on = 0 changes nothing.
    int t = top();
    if (ismulti())
        SendMessageA(wnd, LB_SETSEL, (WPARAM)(on != 0), (LPARAM)i);
    else if (on)
        SendMessageA(wnd, LB_SETCURSEL, (WPARAM)i, 0);
    settop(t);
}

void lbobj::ensurevisible(int i)
{
    int rows = clientheight() / lineheight();
    int t = top();
    if (i < t)
        settop(i);
    else if (rows > 0 && i > t + rows - 1)
        settop(i - rows + 1);
}

// Scrolls one line per call, so the caller's timer sets the speed, and does nothing while the
// mouse is left or right of the box.
void lbobj::autoscroll()
{
    POINT p;
    GetCursorPos(&p);
    RECT r;
    GetWindowRect(wnd, &r);
    if (p.x < r.left || p.x >= r.right)
        return;
    int t = top();
    if (p.y < r.top && t > 0)
        settop(t - 1);
    else if (p.y >= r.bottom)
        settop(t + 1);
}

int lbobj::transfer(lbobj* other, int position, int deletesource)
{
    int* set = selitems();
    if (!set)
        return 0;
    int n = 0;
    while (set[n] != -1)
        n++;
    int ok = 1;
    for (int k = n - 1; k >= 0 && ok; k--) {
        lbline line;
        int i = set[k];
        if (!readline(this, i, &line) || (i = insertline(other, position, line)) < 0) {
            ok = 0;
            break;
        }
        if (other->ismulti())
            SendMessageA(other->wnd, LB_SETSEL, TRUE, (LPARAM)i);
        else
            SendMessageA(other->wnd, LB_SETCURSEL, (WPARAM)i, 0);
        if (deletesource)
            SendMessageA(wnd, LB_DELETESTRING, (WPARAM)set[k], 0);
        else if (ismulti())
            SendMessageA(wnd, LB_SETSEL, FALSE, (LPARAM)set[k]);
        else
            SendMessageA(wnd, LB_SETCURSEL, (WPARAM)-1, 0);
    }
    delete[] set;
    return ok;
}

int lbobj::copyselto(lbobj* other, int position)
{
    return transfer(other, position, 0);
}

int lbobj::moveselto(lbobj* other, int position)
{
    return transfer(other, position, 1);
}

void lbobj::fitextent()
{
    fitextentfont((HFONT)SendMessageA(wnd, WM_GETFONT, 0, 0));
}

void lbobj::fitextentfont(HFONT font)
{
    if (isitemdata())
        return;
    HDC dc = GetDC(0);
    if (!dc)
        return;
    HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    int widest = 0;
    int n = count();
    for (int i = 0; i < n; i++) {
        lbline line;
        if (!readline(this, i, &line))
            break;
        SIZE s;
        if (GetTextExtentPoint32A(dc, line.text.text(), line.text.length(), &s) && s.cx > widest)
            widest = s.cx;
    }
    if (old)
        SelectObject(dc, old);
    ReleaseDC(0, dc);
    SendMessageA(wnd, LB_SETHORIZONTALEXTENT, (WPARAM)widest, 0);
}

void lbobj::fitextentface(const char* face, int points, int weight)
{
    HDC dc = GetDC(0);
    // A negative height asks CreateFont for the character height: 10 points at 96 dpi give 10 * 96
    // / 72, rounded to 13, so -13.
    int h = -MulDiv(points, dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc)
        ReleaseDC(0, dc);
    HFONT f = CreateFontA(h, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    if (!f)
        return;
    fitextentfont(f);
    DeleteObject(f);
}

int* lbobj::selitems() const
{
    if (!ismulti()) {
        int* set = new (std::nothrow) int[2];
        if (!set)
            return 0;
        int cur = (int)SendMessageA(wnd, LB_GETCURSEL, 0, 0);
        set[0] = cur;
        set[1] = -1;
        if (cur < 0)
            set[0] = -1;
        return set;
    }
    int n = selcount();
    if (n < 0)
        n = 0;
    int* set = new (std::nothrow) int[n + 1];
    if (!set)
        return 0;
    int got = n ? (int)SendMessageA(wnd, LB_GETSELITEMS, (WPARAM)n, (LPARAM)set) : 0;
    set[got < 0 ? 0 : got] = -1;
    return set;
}

// Unlike selitems, this adds no -1 at the end: the result alone says how many entries are filled,
// and buffer needs room for n.
int lbobj::getselitems(int* buffer, int n) const
{
    if (!ismulti()) {
        check("LBOBJ", 525, 0);
        return 0;
    }
    int got = (int)SendMessageA(wnd, LB_GETSELITEMS, (WPARAM)n, (LPARAM)buffer);
    return got < 0 ? 0 : got;
}

char* lbobj::selmask() const
{
    int n = count();
    // At least one byte, so an empty box still gets an array and null is left to mean that memory
    // ran out.
    char* mask = new (std::nothrow) char[n > 0 ? n : 1];
    if (!mask)
        return 0;
    for (int i = 0; i < n; i++)
        mask[i] = SendMessageA(wnd, LB_GETSEL, (WPARAM)i, 0) > 0;
    return mask;
}

// moveset works through m, whose move calls moveitem on this box. Drawing is off meanwhile, and
// the top line is put back before resume so that the repaint shows the final state.
int lbobj::movemany(int* set, int position)
{
    lbmseq m(this);
    int t = top();
    suspend();
    int r = moveset(&m, set, position);
    if (lbkeeptop)
        settop(t);
    resume();
    return r;
}

int lbobj::copymany(int* set, int position)
{
    lbmseq m(this);
    int t = top();
    suspend();
    int r = copyset(&m, set, position);
    if (lbkeeptop)
        settop(t);
    resume();
    return r;
}

int lbobj::moveselection(int position)
{
    int* set = selitems();
    if (!set)
        return 0;
    int r = movemany(set, position);
    delete[] set;
    return r;
}

int lbobj::copyselection(int position)
{
    int* set = selitems();
    if (!set)
        return 0;
    int r = copymany(set, position);
    delete[] set;
    return r;
}

void lbobj::invalidateitem(int i)
{
    RECT r;
    if (SendMessageA(wnd, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r) != LB_ERR)
        InvalidateRect(wnd, &r, FALSE);
}

int lbmseq::move(int from, int to)
{
    list->moveitem(from, to);
    return 1;
}

int lbmseq::copy(int from, int to)
{
    list->copyitem(from, to);
    return 1;
}

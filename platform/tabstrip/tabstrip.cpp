// The tab control of "tabstrip.dll". It draws a row of tabs over a frame and
// nothing inside the frame: the pages are controls of the host dialog. A tab
// whose text names a dialog template shows the template's caption and makes
// the template's controls (all but the first, the position marker) children
// of the host with their own ids, so that the host's dialog procedure binds
// and hears them; only the current tab's controls are visible.
#include "tabstrip.h"

#include <new>
#include <string.h>

namespace {

// Owns its text and its array of handles, but has no destructor: plain assignment moves the
// pointers, and afterwards only one of the copies may be passed to freetab.
struct tab {
    char* text = 0;
    HWND* ctls = 0;
    int nctls = 0;
};

// One per control, reached through the window's extra bytes. cur is -1 when no tab is selected,
// else below count. The state can outlive its window for as long as a notification is under way.
struct tabstate {
    HWND self = 0;
    tab* tabs = 0;
    int count = 0;
    int cap = 0;
    int cur = -1;
    int width = 0;          // 0: the default
    int height = 0;
    HFONT font = 0;
    int focused = 0;
    unsigned changes = 0;   // selections and deletions made by messages
    int busy = 0;           // notifications under way
    int dead = 0;           // destroyed during a notification
};

HINSTANCE module = 0;

char* copytext(const char* s)
{
    size_t n = strlen(s);
    char* p = new (std::nothrow) char[n + 1];
    if (p)
        memcpy(p, s, n + 1);
    return p;
}

// The length asked for first is only an upper bound, so the closing null goes by the number of
// characters really copied. A window without text gives an empty string; null means no memory.
char* windowtext(HWND h)
{
    int n = GetWindowTextLengthA(h);
    char* p = new (std::nothrow) char[(n > 0 ? n : 0) + 1];
    if (!p)
        return 0;
    int got = n > 0 ? GetWindowTextA(h, p, n + 1) : 0;
    p[got > 0 && got <= n ? got : 0] = 0;
    return p;
}

// Null before WM_NCCREATE and after WM_NCDESTROY.
tabstate* stateof(HWND h)
{
    return (tabstate*)GetWindowLongPtrA(h, 0);
}

HWND hostof(tabstate* s)
{
    return GetParent(s->self);
}

// May still be 0 when the host has no font set either; the drawing code then takes the stock font.
HFONT fontof(tabstate* s)
{
    if (s->font)
        return s->font;
    return (HFONT)SendMessageA(hostof(s), WM_GETFONT, 0, 0);
}

// Without a set height it follows the font: a text height of 13 gives a row of 21, and 24 results
// when the font cannot be measured.
int tabheight(tabstate* s)
{
    if (s->height > 0)
        return s->height;
    int h = 16;
    HDC dc = GetDC(s->self);
    if (dc) {
        HGDIOBJ old = SelectObject(dc, fontof(s) ? (HGDIOBJ)fontof(s) : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc, &tm))
            h = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(s->self, dc);
    }
    return h + 8;
}

int tabwidth(tabstate* s)
{
    return s->width > 0 ? s->width : 80;
}

void invalidaterow(tabstate* s)
{
    RECT r;
    GetClientRect(s->self, &r);
    // Two pixels more than the row, because paint lets the current tab reach one pixel below it.
    r.bottom = tabheight(s) + 2;
    InvalidateRect(s->self, &r, TRUE);
}

// The controls of the host that belong to a tab; others never count.
int ownctl(tabstate* s, HWND c)
{
    // The host may destroy or move a page control on its own while its handle stays in the tab's
    // array, so each use of a handle asks here first.
    return IsWindow(c) && GetParent(c) == hostof(s);
}

// An index out of range is ignored, which lets setcur pass -1 for no tab.
void showtab(tabstate* s, int i, int show)
{
    if (i < 0 || i >= s->count)
        return;
    tab& t = s->tabs[i];
    for (int k = 0; k < t.nctls; k++)
        if (ownctl(s, t.ctls[k]))
            SetWindowPos(t.ctls[k], 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void freetab(tabstate* s, tab& t)
{
    for (int k = 0; k < t.nctls; k++)
        if (ownctl(s, t.ctls[k]))
            DestroyWindow(t.ctls[k]);
    delete[] t.ctls;
    delete[] t.text;
    // The emptied slot makes a second call on the same tab harmless.
    t = tab();
}

// After WM_DESTROY count is already 0, so the loop finds no tabs and only the array and the state
// are released.
void freestate(tabstate* s)
{
    for (int i = 0; i < s->count; i++)
        freetab(s, s->tabs[i]);
    delete[] s->tabs;
    delete s;
}

// Changes the selection without telling the parent and without counting it in changes; both are
// left to the callers. The old tab has to be hidden before cur is overwritten.
void setcur(tabstate* s, int i)
{
    if (i == s->cur)
        return;
    showtab(s, s->cur, 0);
    s->cur = i;
    showtab(s, i, 1);
    invalidaterow(s);
}

// The window after which new page controls go: the last one made so far,
// so that the pages follow the strip in the tab order.
HWND lastplaced(tabstate* s)
{
    // Searched from the end, passing over tabs that have no living controls; the strip itself is
    // the answer when no tab has one.
    for (int i = s->count - 1; i >= 0; i--) {
        tab& t = s->tabs[i];
        for (int k = t.nctls - 1; k >= 0; k--)
            if (ownctl(s, t.ctls[k]))
                return t.ctls[k];
    }
    return s->self;
}

// Copies the template's controls into the host, hidden, at the strip's
// position plus their offset from the template's first control.
int maketemplate(tabstate* s, HINSTANCE inst, const char* name, tab* t)
{
    HWND host = hostof(s);
    // The dialog is created without a procedure, just to be measured and read, and is destroyed at
    // the end.
    HWND tmpl = CreateDialogParamA(inst, name, host, 0, 0);
    if (!tmpl)
        return 0;
    ShowWindow(tmpl, SW_HIDE);
    t->text = windowtext(tmpl);
    // An empty caption is turned into null, so that append falls back to the text it was given.
    if (t->text && !*t->text) {
        delete[] t->text;
        t->text = 0;
    }
    int n = 0;
    for (HWND c = GetWindow(tmpl, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        n++;
    HWND marker = GetWindow(tmpl, GW_CHILD);
    // One less than the children, as the marker is not copied. With the marker alone, or without
    // memory, the tab gets no controls but the function still returns 1.
    if (n > 1)
        t->ctls = new (std::nothrow) HWND[n - 1];
    if (marker && t->ctls) {
        RECT mr, sr;
        // The marker is measured in the template's client coordinates and the strip in the host's.
        // With the strip at (10,20), the marker at (5,5) and a control at (15,30), the copy lands
        // at (20,45).
        GetWindowRect(marker, &mr);
        MapWindowPoints(0, tmpl, (POINT*)&mr, 2);
        GetWindowRect(s->self, &sr);
        MapWindowPoints(0, host, (POINT*)&sr, 2);
        HFONT font = fontof(s);
        HWND after = lastplaced(s);
        HINSTANCE hinst = (HINSTANCE)GetWindowLongPtrA(host, GWLP_HINSTANCE);
        for (HWND c = GetWindow(marker, GW_HWNDNEXT); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[64];
            if (!GetClassNameA(c, cls, sizeof cls))
                break;
            char* text = windowtext(c);
            if (!text)
                break;
            RECT cr;
            GetWindowRect(c, &cr);
            MapWindowPoints(0, tmpl, (POINT*)&cr, 2);
            int w = cr.right - cr.left, h = cr.bottom - cr.top;
            if (!lstrcmpiA(cls, "COMBOBOX")) {
                // The dropped-down height, not the closed one.
                RECT dr;
                if (SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dr))
                    h = dr.bottom - dr.top;
            }
            // Created hidden; setcur shows the controls once their tab is selected.
            DWORD style = (DWORD)GetWindowLongA(c, GWL_STYLE) & ~(DWORD)WS_VISIBLE;
            DWORD ex = (DWORD)GetWindowLongA(c, GWL_EXSTYLE);
            // Cut to 16 bits: the id -1, common for static texts, becomes 65535.
            int id = GetDlgCtrlID(c) & 0xFFFF;
            HWND made = CreateWindowExA(ex, cls, text, style,
                sr.left + cr.left - mr.left, sr.top + cr.top - mr.top, w, h,
                host, (HMENU)(INT_PTR)id, hinst, 0);
            delete[] text;
            if (!made)
                break;
            // The stacking order of the children is the host's tab order, so each control is put
            // right behind the one made before it.
            SetWindowPos(made, after, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
            SendMessageA(made, WM_SETFONT, (WPARAM)font, 0);
            after = made;
            // Counted only after success, so the first nctls handles are valid entries even when
            // the loop stops early.
            t->ctls[t->nctls++] = made;
        }
    }
    DestroyWindow(tmpl);
    return 1;
}

// Returns the index of the new tab, or -1 without memory. The tab is not selected, even when it is
// the first.
LRESULT append(tabstate* s, HINSTANCE inst, const char* text)
{
    if (!text)
        text = "";
    if (s->count == s->cap) {
        // Room grows 8, 16, 32 and so on. The tabs are moved by plain assignment, and deleting the
        // old array leaves their texts and controls alone.
        int cap = s->cap ? s->cap * 2 : 8;
        tab* more = new (std::nothrow) tab[cap];
        if (!more)
            return -1;
        for (int i = 0; i < s->count; i++)
            more[i] = s->tabs[i];
        delete[] s->tabs;
        s->tabs = more;
        s->cap = cap;
    }
    tab t;
    // Looked up first, so that an ordinary text does not try to create a dialog.
    if (*text && FindResourceA(inst, text, (LPCSTR)RT_DIALOG))
        maketemplate(s, inst, text, &t);
    if (!t.text)
        t.text = copytext(text);
    if (!t.text) {
        // Destroys the page controls that maketemplate may already have made.
        freetab(s, t);
        return -1;
    }
    s->tabs[s->count] = t;
    invalidaterow(s);
    return s->count++;
}

LRESULT remove(tabstate* s, int i)
{
    if (i < 0 || i >= s->count)
        return 0;
    freetab(s, s->tabs[i]);
    // Closes the gap by moving the pointers down. The last slot is then reset without being freed,
    // since its contents now belong to the slot before it.
    for (int k = i; k + 1 < s->count; k++)
        s->tabs[k] = s->tabs[k + 1];
    s->tabs[--s->count] = tab();
    // The selection follows its tab: with tab 2 current, deleting tab 1 makes it 1, and deleting
    // tab 2 leaves none selected.
    if (s->cur == i)
        s->cur = -1;
    else if (s->cur > i)
        s->cur--;
    s->changes++;
    invalidaterow(s);
    return 1;
}

// Sends a notification; 0 when the control did not survive it.
int notify(tabstate* s, tsnotify* n)
{
    HWND self = s->self;
    // The parent may destroy the control while it handles the message. WM_NCDESTROY then only
    // marks the state dead, and the outermost of the nested notifications frees it. After a 0 the
    // caller must not touch s again.
    s->busy++;
    SendMessageA(GetParent(self), tsm_notify, n->id, (LPARAM)n);
    s->busy--;
    if (s->dead) {
        if (!s->busy)
            freestate(s);
        return 0;
    }
    return 1;
}

// A change the user asked for: the parent may veto it, and may itself
// select or delete tabs while it is asked; what it did then stands.
void userselect(tabstate* s, int i)
{
    if (i < 0 || i >= s->count || i == s->cur)
        return;
    WORD id = (WORD)GetDlgCtrlID(s->self);
    tsnotify n = { id, tsn_changing, 1, i };
    // The counter is compared rather than cur, because it also notices a parent that selected the
    // same tab again or deleted another one.
    unsigned before = s->changes;
    if (!notify(s, &n))
        return;
    if (!n.answer || s->changes != before || i >= s->count)
        return;
    setcur(s, i);
    tsnotify after = { id, tsn_changed, 1, i };
    // The result can be ignored, as s is not used after this.
    notify(s, &after);
}

// Draws the row background first, then the frame, then the tabs over the frame's upper edge.
void paint(tabstate* s, HDC dc)
{
    RECT rc;
    GetClientRect(s->self, &rc);
    int th = tabheight(s), tw = tabwidth(s);
    HFONT font = fontof(s);
    HGDIOBJ oldfont = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT row = { rc.left, rc.top, rc.right, rc.top + th };
    FillRect(dc, &row, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = { rc.left, rc.top + th - 1, rc.right, rc.bottom };
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < s->count; i++) {
        int current = i == s->cur;
        // The current tab starts two pixels higher than the others and reaches over the frame's
        // edge. In a row of 21 the frame begins at y 20, and the gap fills y 19 to 21, so that the
        // tab looks open towards its page.
        RECT t = { i * tw, current ? 0 : 2, (i + 1) * tw, th + (current ? 1 : -1) };
        if (current) {
            RECT gap = { t.left + 1, th - 2, t.right - 1, th + 1 };
            FillRect(dc, &gap, GetSysColorBrush(COLOR_BTNFACE));
        }
        DrawEdge(dc, &t, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        RECT tr = { t.left + 3, t.top + 2, t.right - 3, th - 2 };
        DrawTextA(dc, s->tabs[i].text, -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (current && s->focused)
            DrawFocusRect(dc, &tr);
    }
    // The old font goes back before the caller gives up the device context.
    SelectObject(dc, oldfont);
}

LRESULT CALLBACK tabproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    tabstate* s = stateof(h);
    // Messages can arrive before WM_NCCREATE and find no state; they get the default handling.
    // FALSE from WM_NCCREATE makes the creation of the window fail.
    if (!s) {
        if (msg == WM_NCCREATE) {
            s = new (std::nothrow) tabstate;
            if (!s)
                return FALSE;
            s->self = h;
            SetWindowLongPtrA(h, 0, (LONG_PTR)s);
        }
        return DefWindowProcA(h, msg, wp, lp);
    }
    switch (msg) {
    case tsm_append:
        return append(s, (HINSTANCE)wp, (const char*)lp);
    case tsm_delete:
        return remove(s, (int)(WORD)wp);
    case tsm_getcur:
        return s->cur;
    case tsm_select: {
        int prev = s->cur;
        int i = (int)(WORD)wp;
        // 0xFFFF or an index beyond the last tab selects none. No notification is sent, unlike for
        // a choice made by the user.
        setcur(s, i == 0xFFFF || i >= s->count ? -1 : i);
        // Counted even when the selection stays the same, so that a parent which selects during
        // tsn_changing has the last word.
        s->changes++;
        return prev;
    }
    case tsm_tabwidth:
        s->width = (int)wp;
        InvalidateRect(h, 0, TRUE);
        return 0;
    case tsm_tabheight:
        s->height = (int)wp;
        InvalidateRect(h, 0, TRUE);
        return 0;
    case WM_SETFONT:
        s->font = (HFONT)wp;
        for (int i = 0; i < s->count; i++)
            for (int k = 0; k < s->tabs[i].nctls; k++)
                if (ownctl(s, s->tabs[i].ctls[k]))
                    SendMessageA(s->tabs[i].ctls[k], WM_SETFONT, wp, lp);
        if (lp)
            InvalidateRect(h, 0, TRUE);
        return 0;
    case WM_GETFONT:
        return (LRESULT)s->font;
    case WM_NCHITTEST: {
        // Below the row the clicks belong to the page controls.
        POINT p = { (short)LOWORD(lp), (short)HIWORD(lp) };
        ScreenToClient(h, &p);
        return p.y >= 0 && p.y < tabheight(s) ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_LBUTTONDOWN: {
        SetFocus(h);
        int x = (short)LOWORD(lp), y = (short)HIWORD(lp);
        // At the default width of 80, x 170 is tab 2; a click past the last tab is turned down by
        // userselect.
        if (y >= 0 && y < tabheight(s) && x >= 0)
            userselect(s, x / tabwidth(s));
        // userselect may have freed the state, so nothing reads s after it.
        return 0;
    }
    case WM_GETDLGCODE:
        // Without this the dialog's keyboard handling would take the arrow keys to move the focus.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        // With no tab selected, cur is -1: the right arrow selects tab 0 and the left one does
        // nothing.
        if (wp == VK_LEFT && s->cur > 0)
            userselect(s, s->cur - 1);
        else if (wp == VK_RIGHT)
            userselect(s, s->cur + 1);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = msg == WM_SETFOCUS;
        invalidaterow(s);
        return 0;
    case WM_ERASEBKGND:
        // Reported as erased, since paint fills the row itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        paint(s, dc);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(s, (HDC)wp);
        return 0;
    case WM_DESTROY:
        // The page controls are children of the host, not of the strip, so Windows would not
        // destroy them along with it. This is done here while the strip still has its parent,
        // which ownctl needs.
        for (int i = 0; i < s->count; i++)
            freetab(s, s->tabs[i]);
        s->count = 0;
        s->cur = -1;
        return 0;
    case WM_NCDESTROY:
        // Cleared first, so that later messages to this handle find no state.
        SetWindowLongPtrA(h, 0, 0);
        if (s->busy)
            s->dead = 1;
        else
            freestate(s);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return DefWindowProcA(h, msg, wp, lp);
}

}

BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        module = inst;
        DisableThreadLibraryCalls(inst);
        WNDCLASSA wc;
        memset(&wc, 0, sizeof wc);
        // Lets other modules of the process, such as a host with a dialog template, create the
        // control by its class name.
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = tabproc;
        // Room for the state pointer; Windows fills it with zeros, which stateof returns as null
        // until WM_NCCREATE.
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hInstance = inst;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = TABSTRIP_CLASS;
        return RegisterClassA(&wc) != 0;
    }
    // Windows does not drop a DLL's classes when it is unloaded, and a class left behind would
    // point to a window procedure that is gone.
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(TABSTRIP_CLASS, module);
    return TRUE;
}

/*
 * Turns mouse messages of a subclassed list box into drags of its lines. handle takes the state
 * from idle to pressed on a button press and to dragging on the first real movement; enddrag
 * brings it back to idle from either. The base class keeps the cursors, the timer and the capture,
 * and asks the derived class through press, dropcursor and drop. lbdrag answers by sending
 * commands to the owner window and, if the owner agrees, changes the lines through list. attach
 * comes first, since the handlers rely on list and the cursors.
 */
#include "lbdrag.h"
#include "instance.h"

#include <windowsx.h>

static HCURSOR loadcursor(const char* name)
{
    // Not shared: the drag source destroys its cursors when it detaches.
    return (HCURSOR)LoadImageA((HINSTANCE)appinst(), name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
}

void dragsrc::freecursors()
{
    HCURSOR* all[] = { &curmove, &curcopy, &curstop };
    for (HCURSOR* c : all) {
        if (*c)
            DestroyCursor(*c);
        *c = 0;
    }
}

int dragsrc::attach(HWND dlg, int item)
{
    state = idle;
    deferred = 0;
    curmove = loadcursor("curmove");
    curcopy = loadcursor("curcopy");
    curstop = loadcursor("curstop");
    HWND h = GetDlgItem(dlg, item);
    // If one cursor or the control is missing, the cursors already loaded are destroyed again and
    // nothing is subclassed.
    if (!curmove || !curcopy || !curstop || !h) {
        freecursors();
        return 0;
    }
    list.wnd = h;
    return subclr::attach(h);
}

void dragsrc::detach()
{
    // A running drag ends first, because enddrag puts the previous cursor back before the drag
    // cursors are destroyed.
    if (state != idle)
        enddrag();
    freecursors();
    subclr::detach();
}

HCURSOR dragsrc::updatecursor()
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(list.wnd, &p);
    int allowed;
    return SetCursor(dropcursor(&allowed, p.x, p.y));
}

// Idle again; the capture goes before anything is dropped, so that a box
// the owner shows from a notification gets the mouse.
void dragsrc::enddrag()
{
    int was = state;
    // The state goes idle before ReleaseCapture, which sends WM_CAPTURECHANGED at once; handle
    // would otherwise call enddrag again from inside it.
    state = idle;
    if (was == dragging) {
        KillTimer(list.wnd, timerid);
        if (previous)
            SetCursor(previous);
        previous = 0;
    }
    if (GetCapture() == list.wnd)
        ReleaseCapture();
}

LRESULT dragsrc::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        SetFocus(h);
        int p = press();
        if (p == 2)
            return 0;
        if (p == 0)
            break;
        presspos = lp;
        deferred = 0;
        int line = list.hitclient(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        if (line < 0 || line >= list.count())
            break;
        if (SendMessageA(h, LB_GETSEL, (WPARAM)line, 0) > 0) {
            // A plain click on a selected line would deselect the others:
            // it waits for the release, which tells a click from a drag.
            deferred = 1;
            deferwp = wp;
            deferlp = lp;
        } else {
            // The old procedure gets press and release together, so the line is selected now and
            // the list box is not left in its own mouse tracking when the capture is taken below.
            callold(h, WM_LBUTTONDOWN, wp, lp);
            callold(h, WM_LBUTTONUP, wp & ~(WPARAM)MK_LBUTTON, lp);
        }
        if (SendMessageA(h, LB_GETSEL, (WPARAM)line, 0) > 0) {
            state = pressed;
            SetCapture(h);
            return 0;
        }
        deferred = 0;
        break;
    }
    case WM_MOUSEMOVE:
        if (state == pressed) {
            // Windows can send WM_MOUSEMOVE without any movement, so only a changed position
            // starts the drag.
            if (lp != presspos) {
                state = dragging;
                deferred = 0;
                SetTimer(h, timerid, timerms, 0);
                // SetCursor returns the cursor it replaces; the first one is kept for enddrag.
                previous = updatecursor();
            }
            return 0;
        }
        if (state == dragging) {
            updatecursor();
            return 0;
        }
        break;
    case WM_TIMER:
        if (state == dragging && wp == timerid) {
            ontimer();
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (msg == WM_KEYDOWN)
            onkeydown(wp, lp);
        else
            onkeyup(wp, lp);
        if (state == dragging)
            updatecursor();
        break;
    case WM_LBUTTONUP:
        if (state == pressed) {
            enddrag();
            if (deferred) {
                deferred = 0;
                // The held-back click is replayed at the point of the press, and only after
                // enddrag has given up the capture, which the list box takes for itself during a
                // click.
                callold(h, WM_LBUTTONDOWN, deferwp, deferlp);
                callold(h, WM_LBUTTONUP, wp, deferlp);
            }
            return 0;
        }
        if (state == dragging) {
            int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
            int allowed = 0;
            dropcursor(&allowed, x, y);
            enddrag();
            if (allowed)
                drop(x, y);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse (a box, another window): the drag is over.
        if (state != idle && (HWND)lp != h)
            enddrag();
        break;
    }
    return callold(h, msg, wp, lp);
}

int lbdrag::init(HWND dlg, int item, HWND o, const ids& n)
{
    pressid = n.press;
    afterid = n.after;
    moveid = n.move;
    copyid = n.copy;
    outsideid = n.outside;
    owner.wnd = o;
    return attach(dlg, item);
}

LRESULT lbdrag::notify(int id, LPARAM lp)
{
    return SendMessageA(owner.wnd, WM_COMMAND, makecmd(id, 0), lp);
}

int lbdrag::copying() const
{
    return copyid != -1 && GetKeyState(VK_CONTROL) < 0;
}

int lbdrag::inside(int x, int y) const
{
    RECT r;
    GetClientRect(list.wnd, &r);
    POINT p = { x, y };
    return PtInRect(&r, p);
}

int lbdrag::press()
{
    // Shift, and Ctrl when copying is off, leave the click to the list box, so its own selection
    // keys keep working.
    if (GetKeyState(VK_SHIFT) < 0)
        return 0;
    if (GetKeyState(VK_CONTROL) < 0 && copyid == -1)
        return 0;
    if (pressid == -1)
        return 1;
    return notify(pressid, 0) ? 1 : 2;
}

HCURSOR lbdrag::dropcursor(int* allowed, int x, int y)
{
    if (inside(x, y)) {
        *allowed = 1;
        return copying() ? curcopy : curmove;
    }
    *allowed = outsideid != -1;
    return *allowed ? curmove : curstop;
}

int lbdrag::drop(int x, int y)
{
    if (!inside(x, y)) {
        if (outsideid != -1 && list.selcount() > 0)
            return (int)notify(outsideid, 0);
        return 0;
    }
    lbdrop d = { 0, list.hitclient(x, y), 0, 0 };
    int n = list.selcount();
    if (n <= 0)
        return 0;
    int data = list.isitemdata();
    if (n == 1) {
        d.from = list.cursel();
    } else {
        if (data)
            return 0;
        d.multiple = 1;
    }
    if (copying()) {
        // The answer has two uses: 0 vetoes the copy, and in an item-data box another value is the
        // data for the new line. There copyitemdata first inserts a duplicate at d.to, which
        // replacemulti then replaces.
        LRESULT r = notify(copyid, (LPARAM)&d);
        if (!r)
            return 0;
        if (data) {
            list.copyitemdata(d.from, d.to);
            list.replacemulti(d.to, (LPARAM)r);
        } else if (d.multiple) {
            list.copyselection(d.to);
        } else {
            list.copyitem(d.from, d.to);
        }
        if (afterid != -1)
            notify(afterid, 1);
        return 1;
    }
    if (!d.multiple && (d.to == d.from || d.to == d.from + 1))
        return 0;
    if (!notify(moveid, (LPARAM)&d))
        return 0;
    if (data)
        list.moveitemdata(d.from, d.to);
    else if (d.multiple)
        list.moveselection(d.to);
    else
        list.moveitem(d.from, d.to);
    if (afterid != -1)
        notify(afterid, 0);
    return 1;
}

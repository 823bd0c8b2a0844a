#include "pendedits.h"
#include "zqdoc.h"

int pendedits::returning = 0;

int pendedits::settleothers()
{
    keepform++;
    int ok = document()->settle(this);
    keepform--;
    return ok;
}

// A form with edits settles the others itself before it writes them.
int pendedits::writeall()
{
    return haspending() ? commit() : settleothers();
}

// Asked before another view's edit. A refusal keeps the typed text and
// shows the view, since the message that just appeared is about its field.
int pendedits::writepending()
{
    if (commit())
        return 1;
    restoreselection();
    bringforward();
    return 0;
}

HWND pendedits::mdihost()
{
    HWND w = viewwnd();
    HWND child = w ? GetParent(w) : 0;
    return child && (GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) ? child : 0;
}

int pendedits::isfront()
{
    HWND child = mdihost();
    return child && (HWND)SendMessageA(GetParent(child), WM_MDIGETACTIVE, 0, 0) == child;
}

void pendedits::bringforward()
{
    HWND child = mdihost();
    if (!child || isfront())
        return;
    // The refused field has the focus; the activation would move it.
    HWND focus = GetFocus();
    returning = 1;
    SendMessageA(GetParent(child), WM_MDIACTIVATE, (WPARAM)child, 0);
    returning = 0;
    if (focus && IsChild(viewwnd(), focus))
        SetFocus(focus);
}

// Posted rather than written at once: the write may show a message box,
// which has no place in the middle of an activation.
void pendedits::hostmessage(HWND host, UINT msg, WPARAM wp)
{
    HWND w = viewwnd();
    if (msg == WM_MDIACTIVATE && (HWND)wp == host && w)
        PostMessageA(w, leftmsg, (WPARAM)returning, 0);
}

// What was typed is written when the author leaves the view, so that only
// the view in front holds unwritten edits. A refused value brings the view
// back with the text in place, as leaving its line does; not when another
// view's refusal sent it away, or the two would take turns.
void pendedits::left(int displaced)
{
    if (!displaced && !isfront())
        writepending();
}

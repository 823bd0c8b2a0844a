/*
 * Builds an MDI frame with its client window and creates child windows inside that client. The
 * frame must exist first, since a child is made and destroyed by messages to the client. A
 * dialog-hosting child creates its dialog during its own WM_CREATE, keeps it in the message loop's
 * dialog table while it is the active child, and takes it out before destroying it.
 */
#include "mdi.h"
#include "helpsys.h"
#include "instance.h"
#include "msgloop.h"

int mdiframe::create(wndcls& cls, mdiparams& params)
{
    params.createparam = static_cast<thunk*>(this);
    HWND h = params.create(cls.name);
    if (!h)
        return 0;
    wnd = h;
    CLIENTCREATESTRUCT ccs;
    // The client appends its list of open children to this submenu and numbers them upward from
    // idFirstChild: 500, 501 and so on by default.
    ccs.hWindowMenu = GetSubMenu(GetMenu(h), params.windowmenupos);
    ccs.idFirstChild = (UINT)params.firstchild;
    clientwnd = CreateWindowExA(0, "MDICLIENT", 0,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, h,
        (HMENU)(INT_PTR)params.clientid, (HINSTANCE)appinst(), &ccs);
    return clientwnd != 0;
}

LRESULT mdiframe::defproc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages that arrive while the frame is still being created find no client yet and take the
    // plain default.
    if (clientwnd)
        return DefFrameProcA(wnd, clientwnd, msg, wp, lp);
    return DefWindowProcA(wnd, msg, wp, lp);
}

void mdiframe::tile(int horizontal)
{
    SendMessageA(clientwnd, WM_MDITILE, horizontal ? 1 : 0, 0);
}

void mdiframe::cascade()
{
    SendMessageA(clientwnd, WM_MDICASCADE, 0, 0);
}

void mdiframe::arrangeicons()
{
    SendMessageA(clientwnd, WM_MDIICONARRANGE, 0, 0);
}

void mdiframe::refreshmenu()
{
    SendMessageA(clientwnd, WM_MDIREFRESHMENU, 0, 0);
}

void mdiframe::setframemenu(HMENU m)
{
    // The zero lParam leaves the window menu as it is; setwindowmenu does the reverse.
    SendMessageA(clientwnd, WM_MDISETMENU, (WPARAM)m, 0);
}

void mdiframe::setwindowmenu(HMENU m)
{
    SendMessageA(clientwnd, WM_MDISETMENU, 0, (LPARAM)m);
}

thunk* mdiframe::activechild()
{
    if (!clientwnd)
        return 0;
    return thunk::fromhwnd((HWND)SendMessageA(clientwnd, WM_MDIGETACTIVE, 0, 0));
}

int mdichild::create(wndcls& cls, mdichildparams& params)
{
    if (!params.frame || !params.frame->client())
        return 0;
    MDICREATESTRUCTA m;
    ZeroMemory(&m, sizeof m);
    m.szClass = cls.name;
    m.szTitle = params.title;
    m.hOwner = (HINSTANCE)appinst();
    m.x = params.x;
    m.y = params.y;
    m.cx = params.width;
    m.cy = params.height;
    m.style = params.style | MDIS_ALLCHILDSTYLES;
    // With two base classes, the conversion to the thunk part must come before the pointer loses
    // its type.
    m.lParam = (LPARAM) static_cast<thunk*>(this);
    HWND h = (HWND)SendMessageA(params.frame->client(), WM_MDICREATE, 0, (LPARAM)&m);
    if (!h)
        return 0;
    wnd = h;
    SetFocus(h);
    return 1;
}

void mdichild::destroy()
{
    if (!wnd)
        return;
    // The child's parent is its frame's MDI client.
    SendMessageA(GetParent(wnd), WM_MDIDESTROY, (WPARAM)wnd, 0);
    // A second destroy() then does nothing.
    wnd = 0;
}

LRESULT mdichild::defproc(UINT msg, WPARAM wp, LPARAM lp)
{
    return DefMDIChildProcA(wnd, msg, wp, lp);
}

LRESULT mdidlgchild::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        dialog = createdlg();
        break;
    case WM_DESTROY:
        // Leaves the loop first, so the table never holds the handle of a destroyed dialog.
        apploop.removedlg(dialog);
        destroydlg();
        dialog = 0;
        break;
    case WM_SIZE:
        if (wp == SIZE_RESTORED && dialog) {
            fitto(dialog, 0);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (dialog)
            SetFocus(dialog);
        return 0;
    case WM_COMMAND:
        if (cmdid(wp) == helpquery)
            return dialog ? SendMessageA(dialog, msg, wp, lp) : 0;
        break;
    case WM_SYSCOMMAND:
        // The low four bits belong to the system: a double click on the caption sends 0xF032,
        // which masks to SC_MAXIMIZE, 0xF030.
        if ((wp & 0xFFF0) == SC_MAXIMIZE)
            return 0;
        if ((wp & 0xFFF0) == SC_CLOSE)
            return defproc(WM_SYSCOMMAND, SC_MINIMIZE, lp);
        break;
    case WM_MDIACTIVATE:
        // Once in the list however often the activation arrives.
        apploop.removedlg(dialog);
        // Both the child losing activation and the one gaining it get this message; lParam names
        // the one gaining it.
        if ((HWND)lp == wnd)
            apploop.adddlg(dialog);
        break;
    }
    return defproc(msg, wp, lp);
}

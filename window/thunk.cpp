/*
 * Routes window messages to C++ objects through a pointer kept in the window's extra bytes. The
 * class procedures call dispatch with a creator that knows where the creation data holds the
 * object. WM_CREATE attaches it, later messages go to its handle, and WM_DESTROY detaches it.
 * Classes therefore have to be registered with room for that pointer, as reg does.
 */
#include "thunk.h"
#include "check.h"
#include "instance.h"

thunk::~thunk()
{
    if (wnd) {
        misusebox("thunk::~thunk() called but it hasn't been detached");
        // The window outlives the object: it must not reach it any more.
        detach();
    }
}

void thunk::attach(HWND h)
{
    wnd = h;
    SetWindowLongPtrA(h, 0, (LONG_PTR)this);
}

void thunk::detach()
{
    if (!wnd)
        return;
    // The slot is cleared only while it names this object, so another one attached since keeps its
    // messages.
    if (fromhwnd(wnd) == this)
        SetWindowLongPtrA(wnd, 0, 0);
    wnd = 0;
}

int thunk::del()
{
    if (!wnd)
        return 0;
    // WM_DESTROY is handled inside this call, so on success wnd is already 0 when it returns.
    return DestroyWindow(wnd) != 0;
}

thunk* thunk::fromhwnd(HWND h)
{
    if (!h)
        return 0;
    return (thunk*)GetWindowLongPtrA(h, 0);
}

LRESULT thunk::dispatch(wndcreator* c, HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    thunk* t = fromhwnd(h);
    if (t) {
        LRESULT r = t->handle(msg, wp, lp);
        // Detaching comes after handle, so the object still has its window there. It must not
        // delete itself on WM_DESTROY, as t is used once more.
        if (msg == WM_DESTROY)
            t->detach();
        return r;
    }
    // Messages that come before WM_CREATE, such as WM_NCCREATE, find no object and take the
    // default procedure.
    if (msg == WM_CREATE) {
        t = c->fromcreate((CREATESTRUCTA*)lp);
        if (t) {
            t->attach(h);
            // The object sees its own WM_CREATE, and can stop the creation by returning -1.
            return t->handle(msg, wp, lp);
        }
    }
    return c->defproc(h, msg, wp, lp);
}

namespace {

class plaincreator : public wndcreator {
public:
    // The creation parameter must be a thunk pointer, as a void pointer is cast back without
    // adjustment.
    thunk* fromcreate(CREATESTRUCTA* cs) override { return (thunk*)cs->lpCreateParams; }
    LRESULT defproc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
    {
        return DefWindowProcA(h, msg, wp, lp);
    }
};

class mdicreator : public wndcreator {
public:
    thunk* fromcreate(CREATESTRUCTA* cs) override
    {
        // For MDI children Windows passes its own structure here, and the object travels in its
        // lParam.
        MDICREATESTRUCTA* m = (MDICREATESTRUCTA*)cs->lpCreateParams;
        return m ? (thunk*)m->lParam : 0;
    }
    LRESULT defproc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
    {
        return DefMDIChildProcA(h, msg, wp, lp);
    }
};

}

LRESULT CALLBACK thunk::plainproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    plaincreator c;
    return dispatch(&c, h, msg, wp, lp);
}

LRESULT CALLBACK thunk::mdiproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    mdicreator c;
    return dispatch(&c, h, msg, wp, lp);
}

ATOM wndcls::reg()
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.style = style;
    wc.lpfnWndProc = wndproc();
    wc.cbClsExtra = 0;
    // Room for the one pointer that attach stores at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = (HINSTANCE)appinst();
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszMenuName = menuname;
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

HWND wndparams::create(const char* classname) const
{
    return CreateWindowExA(0, classname, title, style, x, y, width, height, parent, menu,
        (HINSTANCE)appinst(), createparam);
}

void misusebox(const char* text)
{
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    if (checklog())
        checkfail("%s", text);
    else
        MessageBoxA(0, text, 0, MB_SYSTEMMODAL | MB_ICONERROR);
}

/*
 * Chains objects onto a window through a pair of window properties that name the newest one.
 * attach remembers the object found there in previous, or replaces the window procedure if there
 * was none. wndproc hands a message to the newest object, and callold passes it down the chain
 * until the first object calls the original procedure. Detaching out of order would break these
 * links.
 */
#include "subclr.h"

#include <stdint.h>

static const char proplo[] = "subclrobjptrloword";
static const char prophi[] = "subclrobjptrhiword";

int setptrprops(HWND h, const char* lo, const char* hi, void* p)
{
    // For example 0x200000010 is stored as 0x10 and 0x2; getptrprops shifts the 0x2 back up and
    // joins them.
    uint64_t v = (uint64_t)(uintptr_t)p;
    int a = SetPropA(h, lo, (HANDLE)(uintptr_t)(v & 0xFFFFFFFFu)) != 0;
    int b = SetPropA(h, hi, (HANDLE)(uintptr_t)(v >> 32)) != 0;
    return a && b;
}

void* getptrprops(HWND h, const char* lo, const char* hi)
{
    uint64_t l = (uint64_t)(uintptr_t)GetPropA(h, lo) & 0xFFFFFFFFu;
    uint64_t u = (uint64_t)(uintptr_t)GetPropA(h, hi) & 0xFFFFFFFFu;
    return (void*)(uintptr_t)(l | (u << 32));
}

void removeptrprops(HWND h, const char* lo, const char* hi)
{
    RemovePropA(h, lo);
    RemovePropA(h, hi);
}

subclr* subclr::fromhwnd(HWND h)
{
    return (subclr*)getptrprops(h, proplo, prophi);
}

int subclr::attach(HWND h)
{
    wnd = h;
    previous = fromhwnd(h);
    if (previous)
        oldproc = 0;    // the window procedure is already ours
    else
        oldproc = (WNDPROC)SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)wndproc);
    return setptrprops(h, proplo, prophi, this);
}

int subclr::detach()
{
    if (!wnd)
        return 1;
    int r = 1;
    if (previous) {
        // The older object becomes the newest again. The window procedure stays, because that
        // object still gets its messages through it.
        r = setptrprops(wnd, proplo, prophi, previous);
    } else {
        removeptrprops(wnd, proplo, prophi);
        if (oldproc)
            SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)oldproc);
    }
    wnd = 0;
    oldproc = 0;
    previous = 0;
    return r;
}

LRESULT subclr::callold(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (previous)
        return previous->handle(h, msg, wp, lp);
    return CallWindowProcA(oldproc, h, msg, wp, lp);
}

// True just for the newest object on the window; one covered by a later attach gets 0.
int subclr::isattached() const
{
    return wnd && fromhwnd(wnd) == this;
}

LRESULT CALLBACK subclr::wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    subclr* s = fromhwnd(h);
    if (!s)
        return DefWindowProcA(h, msg, wp, lp);
    return s->handle(h, msg, wp, lp);
}

/*
 * Creates a window bound to this object, which must be destroyed before the object is.
 */
#include "userwnd.h"

userwnd::~userwnd()
{
    if (wnd && IsWindow(wnd))
        misusebox("del() must be called before userwnd::~userwnd()");
}

int userwnd::create(wndcls& cls, wndparams& params)
{
    // Cast to thunk first, because the dispatcher turns the void pointer straight back into a
    // thunk.
    params.createparam = static_cast<thunk*>(this);
    HWND h = params.create(cls.name);
    if (!h)
        return 0;
    wnd = h;
    return 1;
}

LRESULT CALLBACK userwnd::wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    return thunk::plainproc(h, msg, wp, lp);
}

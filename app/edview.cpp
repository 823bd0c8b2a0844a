/*
 * Hosts a list editor's dialog inside an MDI child: open registers the window class and creates
 * the child, each message reaches the dialog before the base class, and the dialog's window goes
 * through destroydlg.
 */
#include "edview.h"
#include "comdlg.h"
#include "fpath.h"

int edview::open(mdiframe* frame)
{
    if (!cls.name) {
        cls.name = clsname;
        cls.background = (HBRUSH)(COLOR_WINDOW + 1);
        cls.cursor = LoadCursor(0, IDC_ARROW);
        cls.icon = LoadIconA(GetModuleHandleA(0), iconname);
        if (!cls.reg()) {
            // The name doubles as the "registered" mark, so clearing it lets the next open try
            // again.
            cls.name = 0;
            return 0;
        }
    }
    mdichildparams p;
    p.title = caption;
    p.frame = frame;
    p.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    return create(cls, p) && dialog;
}

void edview::close()
{
    if (wnd)
        destroy();
}

LRESULT edview::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    dlg->hostmessage(wnd, msg, wp);
    return mdidlgchild::handle(msg, wp, lp);
}

HWND edview::createdlg()
{
    return dlg->createowned(wnd, templ) ? dlg->wnd : 0;
}

void edview::destroydlg()
{
    if (dlg->wnd)
        DestroyWindow(dlg->wnd);
}

int pickexisting(HWND owner, const char* title, const char* filter, const char* ext, stcpath* path)
{
    opnfile f;
    f.title = title;
    f.filter = filter;
    f.defext = ext;
    return f.run(owner, path) && path->exists();
}

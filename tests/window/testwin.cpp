/*
 * Logs each message an object gets before the optional hook and DefWindowProcA see it, so saw()
 * can count it even from inside the hook.
 */
#include "testwin.h"
#include "sysinfo.h"

LRESULT probewnd::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    msgs.push_back(msg);
    if (msg == WM_COMMAND)
        commands.push_back(wp);
    if (onmsg)
        onmsg(msg, wp, lp);
    return DefWindowProcA(wnd, msg, wp, lp);
}

int probewnd::create(const char* title, DWORD style, HWND parent)
{
    static userwndcls cls;
    // The name doubles as the sign that the class has been set up, so reg() runs once per process.
    if (!cls.name) {
        cls.name = "quarnprobe";
        cls.cursor = LoadCursor(0, IDC_ARROW);
        cls.background = (HBRUSH)(COLOR_WINDOW + 1);
        cls.reg();
    }
    wndparams p;
    p.title = title;
    p.style = style;
    p.parent = parent;
    p.x = 50;
    p.y = 50;
    p.width = 300;
    p.height = 200;
    return userwnd::create(cls, p);
}

int probewnd::saw(UINT msg) const
{
    int n = 0;
    for (UINT m : msgs)
        n += m == msg;
    return n;
}

void winfixture::SetUp()
{
    wt::fixture::SetUp();
    si.detect();
}

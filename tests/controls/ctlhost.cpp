/*
 * Implements the host dialog, the fixture setup and the real mouse and keyboard input used by the
 * control tests. The dialog notes each command before passing the message to the test's route, so
 * a test can inspect commands whatever the route answers. realinput takes a named lock when
 * constructed and gives it back when destroyed. In between, claim() brings a window to the front
 * before keys and buttons are sent, and what is pressed is remembered for release.
 */
#include "ctlhost.h"
#include "sysinfo.h"
#include "testsupport.h"


hostdlg::~hostdlg()
{
    close();
}

int hostdlg::open(const char* name)
{
    wt::expectleave(name);
    if (!createowned(0, name))
        return 0;
    ShowWindow(wnd, SW_SHOWNA);
    wt::pumpfor(30);
    return 1;
}

void hostdlg::close()
{
    // The window may already have been destroyed by other means, so the handle is tested before
    // use.
    if (wnd && IsWindow(wnd))
        DestroyWindow(wnd);
    wnd = 0;
}

INT_PTR hostdlg::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND)
        commands.push_back(wp);
    if (route) {
        INT_PTR r = route(msg, wp, lp);
        // A zero answer from the route means not handled and falls through to the host's own
        // reply.
        if (r)
            return r;
    }
    // Answering nonzero to WM_INITDIALOG lets Windows set the initial focus.
    return msg == WM_INITDIALOG;
}

std::vector<int> hostdlg::codesfrom(int id) const
{
    std::vector<int> codes;
    for (WPARAM w : commands)
        if (LOWORD(w) == id)
            codes.push_back(HIWORD(w));
    return codes;
}

void ctlfixture::SetUp()
{
    wt::fixture::SetUp();
    si.detect();
    ts::clearchecklog();
}

realinput::realinput()
{
    // The name makes the mutex common to separate processes. If a minute passes without getting
    // it, lock stays 0 and locked() tells the test so.
    HANDLE m = CreateMutexA(0, FALSE, "quarn.realinput");
    DWORD w = m ? WaitForSingleObject(m, 60000) : WAIT_FAILED;
    // An abandoned lock is ours as well: its holder ended without letting go.
    if (w == WAIT_OBJECT_0 || w == WAIT_ABANDONED)
        lock = m;
    else if (m)
        CloseHandle(m);
}

realinput::~realinput()
{
    // No key or button stays down for the next holder.
    releaseall();
    if (lock) {
        ReleaseMutex((HANDLE)lock);
        CloseHandle((HANDLE)lock);
    }
}

bool realinput::claim(HWND top, int x, int y, HWND expect, POINT at)
{
    DWORD start = GetTickCount();
    // The unsigned difference stays correct when the tick counter wraps round.
    while (GetTickCount() - start < 3000) {
        SetWindowPos(top, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(top);
        SetActiveWindow(top);
        SetFocus(expect);
        wt::pumpfor(40);
        // The display is ours once it has stayed so for a moment.
        bool settled = WindowFromPoint(at) == expect && GetForegroundWindow() == top;
        if (settled) {
            wt::pumpfor(150);
            settled = GetForegroundWindow() == top;
        }
        // Asked again after the pause, because another window may have come to the front
        // meanwhile.
        if (settled && WindowFromPoint(at) == expect && GetFocus() == expect) {
            moveto(at);
            POINT p;
            GetCursorPos(&p);
            if (p.x == at.x && p.y == at.y)
                return true;
        }
        wt::pumpfor(200);
    }
    return false;
}

void realinput::releaseall()
{
    // keyup takes the key out of held, which is what ends this loop.
    while (!held.empty())
        keyup(held.back());
    if (buttondown)
        button(false);
}

void realinput::moveto(POINT p)
{
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    for (int tries = 0; tries < 3; tries++) {
        INPUT in;
        ZeroMemory(&in, sizeof in);
        in.type = INPUT_MOUSE;
        // Absolute coordinates divide the screen into 65536 steps, and rounding can land one pixel
        // short. On a width of 1920, x 100 becomes 3413, which converts back to 99.99; the retry
        // sends 3414, just over 100.
        in.mi.dx = MulDiv(p.x, 65536, w) + (tries ? 1 : 0);
        in.mi.dy = MulDiv(p.y, 65536, h) + (tries ? 1 : 0);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof in);
        wt::pumpfor(30);
        POINT c;
        GetCursorPos(&c);
        if (c.x == p.x && c.y == p.y)
            return;
    }
}

void realinput::button(bool down)
{
    INPUT in;
    ZeroMemory(&in, sizeof in);
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
    buttondown = down;
    wt::pumpfor(30);
}

void realinput::key(int vk, bool up)
{
    INPUT in;
    ZeroMemory(&in, sizeof in);
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = (WORD)vk;
    in.ki.wScan = (WORD)MapVirtualKeyA((UINT)vk, 0);
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
    wt::pumpfor(30);
}

void realinput::keydown(int vk)
{
    key(vk, false);
    held.push_back(vk);
}

void realinput::keyup(int vk)
{
    key(vk, true);
    // After an erase the index steps back so that the next entry is not skipped. At index 0 it
    // wraps round and the increment brings it back to 0.
    for (size_t i = 0; i < held.size(); i++)
        if (held[i] == vk)
            held.erase(held.begin() + (long)i--);
}

POINT linepoint(HWND list, int line)
{
    RECT r;
    SendMessageA(list, LB_GETITEMRECT, (WPARAM)line, (LPARAM)&r);
    POINT p = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    // The list box answers in its own client coordinates, while the pointer functions need screen
    // coordinates.
    ClientToScreen(list, &p);
    return p;
}

#include "dderaw.h"
#include "check.h"

#include <dde.h>
#include <string.h>

static const char* classname = "ZQDDEHiddenWindowClass";
static const char* modname = "DDERAW";

dderaw::dderaw()
    : server(0), initiating(0), timeout(defaulttimeout), broadcasts(0), wnd(0), lastcommand(0) {}

dderaw::~dderaw()
{
    check(modname, 33, server == 0);
    if (wnd) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        DestroyWindow(wnd);
    }
}

LRESULT CALLBACK dderaw::wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    dderaw* d = (dderaw*)GetWindowLongPtrA(h, GWLP_USERDATA);
    if (d)
        return d->handle(msg, wp, lp);
    return DefWindowProcA(h, msg, wp, lp);
}

int dderaw::makewindow()
{
    if (wnd)
        return 1;
    WNDCLASSA wc;
    if (!GetClassInfoA(GetModuleHandleA(0), classname, &wc)) {
        memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = wndproc;
        wc.hInstance = GetModuleHandleA(0);
        wc.lpszClassName = classname;
        if (!RegisterClassA(&wc))
            return 0;
    }
    wnd = CreateWindowA(classname, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0,
                        GetModuleHandleA(0), 0);
    if (!wnd)
        return 0;
    SetWindowLongPtrA(wnd, GWLP_USERDATA, (LONG_PTR)this);
    return 1;
}

int dderaw::connect(const char* application, const char* topic)
{
    if (server)
        disconnect();
    broadcasts = 0;
    if (!makewindow())
        return 0;
    ATOM app = GlobalAddAtomA(application);
    ATOM top = GlobalAddAtomA(topic);
    for (int i = 0; i < 10 && !server; i++) {
        initiating = 1;
        broadcasts++;
        // Sent with a time-out, so that one window that does not answer
        // cannot hold the installation up for good.
        DWORD_PTR result = 0;
        SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, (WPARAM)wnd, MAKELPARAM(app, top),
                            SMTO_ABORTIFHUNG, 2000, &result);
        initiating = 0;
    }
    // The server answers with atoms of its own; ours are no longer needed.
    if (app)
        GlobalDeleteAtom(app);
    if (top)
        GlobalDeleteAtom(top);
    return server != 0;
}

void dderaw::disconnect()
{
    if (!server)
        return;
    PostMessageA(server, WM_DDE_TERMINATE, (WPARAM)wnd, 0);
    server = 0;
    if (lastcommand)
        GlobalFree(lastcommand);
    lastcommand = 0;
    if (wnd) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        DestroyWindow(wnd);
        wnd = 0;
    }
}

int dderaw::post(UINT message, LPARAM lp)
{
    return PostMessageA(server, message, (WPARAM)wnd, lp);
}

int dderaw::waitrange(UINT first, UINT last, MSG* out)
{
    if (first > last) {
        UINT t = first;
        first = last;
        last = t;
    }
    return waitsince(first, last, out, GetTickCount());
}

int dderaw::waitsince(UINT first, UINT last, MSG* out, DWORD start)
{
    if (!wnd)
        return 0;
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, wnd, first, last, PM_REMOVE)) {
            // Only the partner of the conversation may answer it.
            if (server && (HWND)m.wParam == server) {
                if (out)
                    *out = m;
                return 1;
            }
        }
        DWORD gone = GetTickCount() - start;    // unsigned: survives the wrap
        if (gone >= timeout)
            return 0;
        DWORD left = timeout - gone;
        MsgWaitForMultipleObjects(0, 0, FALSE, left < 10 ? left : 10, QS_ALLINPUT);
    }
}

int dderaw::waitfor(UINT message, MSG* out)
{
    return waitrange(message, message, out);
}

HGLOBAL ddeglobaltext(const char* text)
{
    size_t n = strlen(text) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, n);
    if (!h)
        return 0;
    char* p = (char*)GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return 0;
    }
    memcpy(p, text, n);
    GlobalUnlock(h);
    return h;
}

int dderaw::execute(const char* command)
{
    if (!server)
        return 0;
    HGLOBAL h = ddeglobaltext(command);
    if (!h)
        return 0;
    // The block of the command before goes only now, so that no two commands
    // in a row share a handle: Wine's server side maps blocks by handle.
    if (lastcommand)
        GlobalFree(lastcommand);
    lastcommand = 0;
    if (!post(WM_DDE_EXECUTE, (LPARAM)h)) {
        GlobalFree(h);
        return 0;
    }
    // Only the answer that names this command's block counts; a server may
    // send others (Wine's answers a request's acknowledgement with one).
    DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        // Without an answer the server may still read the block: it is left to it.
        if (!waitsince(WM_DDE_ACK, WM_DDE_ACK, &m, start))
            return 0;
        WORD status = 0;
        HGLOBAL cmd = 0;
        unpackexecack(&m, &status, &cmd);
        if (cmd != h)
            continue;
        lastcommand = h;
        return (status & 0x8000) != 0;
    }
}

char* dderaw::request(const char* item, int format)
{
    if (!server)
        return 0;
    ATOM atom = GlobalAddAtomA(item);
    if (!atom)
        return 0;
    if (!post(WM_DDE_REQUEST, PackDDElParam(WM_DDE_REQUEST, (UINT_PTR)format, atom))) {
        GlobalDeleteAtom(atom);
        return 0;
    }
    MSG m;
    HGLOBAL data = 0;
    ATOM got = 0;
    DWORD start = GetTickCount();
    for (;;) {
        if (!waitsince(WM_DDE_ACK, WM_DDE_DATA, &m, start))
            return 0;
        if (m.message == WM_DDE_ACK) {
            WORD status = 0;
            unpackack(&m, &status, &got);
            // A positive acknowledgement answers no request: a stray one of
            // an earlier exchange (Wine's server sends them) is passed over.
            if (status & 0x8000)
                continue;
            check(modname, 300, got == atom);
            GlobalDeleteAtom(got ? got : atom);
            return 0;
        }
        unpackdata(&m, &data, &got);
        if (got == atom || !data)
            break;
        // Data of another item: refused, so that its server frees it.
        post(WM_DDE_ACK, PackDDElParam(WM_DDE_ACK, 0, got));
    }
    if (!data) {
        if (got)
            GlobalDeleteAtom(got);
        return 0;
    }
    DDEDATA* block = (DDEDATA*)GlobalLock(data);
    if (!block) {
        if (got)
            GlobalDeleteAtom(got);
        return 0;
    }
    WORD flags = *(WORD*)block;
    short cf = ((short*)block)[1];
    int ackreq = (flags & 0x8000) != 0, release = (flags & 0x2000) != 0;
    WORD status = 0;
    char* text = 0;
    if (cf == CF_TEXT) {
        // The value ends at its terminator or at the end of the block.
        SIZE_T size = GlobalSize(data);
        SIZE_T room = size > 4 ? size - 4 : 0;
        const char* value = (const char*)block + 4;
        SIZE_T n = 0;
        while (n < room && value[n])
            n++;
        text = new char[n + 1];
        memcpy(text, value, n);
        text[n] = 0;
        status = 0x8000;
    }
    if (ackreq)
        post(WM_DDE_ACK, PackDDElParam(WM_DDE_ACK, status, got));
    else if (got)
        GlobalDeleteAtom(got);
    GlobalUnlock(data);
    // A block not taken is the server's again when it asked for an answer.
    if (release && (text || !ackreq))
        GlobalFree(data);
    return text;
}

int dderaw::unpackexecack(const MSG* m, WORD* status, HGLOBAL* command)
{
    check(modname, 224, m->message == WM_DDE_ACK);
    UINT_PTR lo = 0, hi = 0;
    UnpackDDElParam(WM_DDE_ACK, m->lParam, &lo, &hi);
    FreeDDElParam(WM_DDE_ACK, m->lParam);
    *status = (WORD)lo;
    *command = (HGLOBAL)hi;
    return 1;
}

int dderaw::unpackack(const MSG* m, WORD* status, ATOM* item)
{
    check(modname, 243, m->message == WM_DDE_ACK);
    UINT_PTR lo = 0, hi = 0;
    UnpackDDElParam(WM_DDE_ACK, m->lParam, &lo, &hi);
    FreeDDElParam(WM_DDE_ACK, m->lParam);
    *status = (WORD)lo;
    *item = (ATOM)hi;
    return 1;
}

int dderaw::unpackdata(const MSG* m, HGLOBAL* data, ATOM* item)
{
    check(modname, 262, m->message == WM_DDE_DATA);
    UINT_PTR lo = 0, hi = 0;
    UnpackDDElParam(WM_DDE_DATA, m->lParam, &lo, &hi);
    FreeDDElParam(WM_DDE_DATA, m->lParam);
    *data = (HGLOBAL)lo;
    *item = (ATOM)hi;
    return 1;
}

LRESULT dderaw::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_DDE_TERMINATE:
        if (server && (HWND)wp == server) {
            PostMessageA(server, WM_DDE_TERMINATE, (WPARAM)wnd, 0);
            server = 0;
        }
        return 0;
    case WM_DDE_ACK:
        if (initiating) {
            if (!server)
                server = (HWND)wp;
            else if ((HWND)wp != server)
                // A second server: end its conversation, we talk to the first.
                PostMessageA((HWND)wp, WM_DDE_TERMINATE, (WPARAM)wnd, 0);
            if (LOWORD(lp))
                GlobalDeleteAtom(LOWORD(lp));
            if (HIWORD(lp))
                GlobalDeleteAtom(HIWORD(lp));
        }
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

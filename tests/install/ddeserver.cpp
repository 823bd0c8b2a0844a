/*
 * Runs a DDE server window on a thread of its own and records what clients send it. The
 * constructor starts the thread and waits while it makes its windows; the thread then pumps
 * messages, which reach handle() through one static pointer, so one object serves at a time.
 * handle() follows the current mode and the answer table, and posts its replies from the server
 * thread. Tests script and read that state from their own thread, so both sides take the same
 * critical section around it.
 */
#include "ddeserver.h"

#include <dde.h>
#include <string.h>

static ddeserver* serving = 0;

ddeserver::ddeserver(const char* svc) : service(svc)
{
    InitializeCriticalSection(&lock);
    // Set before the thread starts, because creating the window already sends messages through
    // proc. Those come before wnd is stored, which is why handle() works with the h it is given.
    serving = this;
    ready = CreateEventA(0, TRUE, FALSE, 0);
    thread = CreateThread(0, 0, threadmain, this, 0, &threadid);
    WaitForSingleObject(ready, 10000);
}

ddeserver::~ddeserver()
{
    // Only the thread that made a window can destroy it, so the close is posted: WM_CLOSE
    // destroys, WM_DESTROY posts the quit message, and the loop in threadmain ends. The pointer
    // and the lock stay until after the wait, as messages still use them.
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    CloseHandle(ready);
    serving = 0;
    DeleteCriticalSection(&lock);
}

DWORD WINAPI ddeserver::threadmain(void* p)
{
    ddeserver* s = (ddeserver*)p;
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = "QuarnTestDdeServer";
    // The class outlives a server. For a later one in the same process this call fails, and the
    // window is made from the class already there.
    RegisterClassA(&wc);
    // A real top-level window, though not shown: a message-only window would not receive the
    // broadcast initiate.
    s->wnd = CreateWindowA(wc.lpszClassName, "dde server", WS_OVERLAPPED, 0, 0, 0, 0, 0, 0,
                           wc.hInstance, 0);
    // The stranger is a child, so that it never answers a broadcast itself.
    s->strangerwnd = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 0, 0, s->wnd, 0, wc.hInstance, 0);
    SetEvent(s->ready);
    MSG m;
    while (GetMessageA(&m, 0, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}

LRESULT CALLBACK ddeserver::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (serving)
        return serving->handle(h, msg, wp, lp);
    return DefWindowProcA(h, msg, wp, lp);
}

static std::string atomname(ATOM a)
{
    // Starts empty, so an atom that cannot be read gives an empty name.
    char buf[256] = "";
    GlobalGetAtomNameA(a, buf, sizeof buf);
    return buf;
}

// A data block answering a request: ack requested, release, response.
static HGLOBAL datablock(const std::string& text, bool otherformat)
{
    // Four bytes of header (flags, then format), the text and its terminator: "stranger" takes 4 +
    // 8 + 1 = 13 bytes.
    HGLOBAL data = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, 4 + text.size() + 1);
    unsigned char* p = (unsigned char*)GlobalLock(data);
    WORD flags = 0x8000 | 0x2000 | 0x1000;
    short format = otherformat ? (short)CF_OEMTEXT : (short)CF_TEXT;
    memcpy(p, &flags, 2);
    memcpy(p + 2, &format, 2);
    memcpy(p + 4, text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    return data;
}

LRESULT ddeserver::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND client = (HWND)wp;
    switch (msg) {
    case WM_DDE_INITIATE: {
        // Application and topic must both be the service name, in either case.
        if (_stricmp(atomname(LOWORD(lp)).c_str(), service.c_str()) ||
            _stricmp(atomname(HIWORD(lp)).c_str(), service.c_str()))
            return 0;
        // The initiate's ack is sent, not posted, and carries two plain atoms instead of a packed
        // parameter.
        SendMessageA(client, WM_DDE_ACK, (WPARAM)h,
                     MAKELPARAM(GlobalAddAtomA(service.c_str()), GlobalAddAtomA(service.c_str())));
        return 0;
    }
    case WM_DDE_EXECUTE: {
        HGLOBAL cmd = (HGLOBAL)lp;
        const char* text = (const char*)GlobalLock(cmd);
        EnterCriticalSection(&lock);
        log.push_back(text ? text : "");
        // Copied under the lock, so the whole reply follows one mode even if the test changes it
        // meanwhile.
        mode m = current;
        LeaveCriticalSection(&lock);
        GlobalUnlock(cmd);
        if (m == silent)
            return 0;
        // The stranger refuses first (naming a block of its own: Wine maps an
        // answer's block back only once); the server itself accepts.
        if (m == stranger)
            PostMessageA(client, WM_DDE_ACK, (WPARAM)strangerwnd,
                         PackDDElParam(WM_DDE_ACK, 0, (UINT_PTR)GlobalAlloc(GMEM_DDESHARE, 16)));
        // 0x8000 is the positive ack bit. The command block travels back in the ack, so it is not
        // freed here.
        WORD status = m == refuse ? 0 : 0x8000;
        PostMessageA(client, WM_DDE_ACK, (WPARAM)h, PackDDElParam(WM_DDE_ACK, status, (UINT_PTR)cmd));
        return 0;
    }
    case WM_DDE_REQUEST: {
        UINT_PTR cf = 0, item = 0;
        UnpackDDElParam(WM_DDE_REQUEST, lp, &cf, &item);
        FreeDDElParam(WM_DDE_REQUEST, lp);
        std::string name = atomname((ATOM)item);
        EnterCriticalSection(&lock);
        log.push_back("request " + name);
        mode m = current;
        auto it = answers.find(name);
        std::string text = it == answers.end() ? "" : it->second;
        // Kept apart from the text, since an item may have an empty answer.
        bool found = it != answers.end();
        LeaveCriticalSection(&lock);
        if (m == silent)
            return 0;
        if (!found || m == refuse || cf != CF_TEXT) {
            PostMessageA(client, WM_DDE_ACK, (WPARAM)h, PackDDElParam(WM_DDE_ACK, 0, item));
            return 0;
        }
        // The stranger answers first, with data of its own for the same item.
        if (m == stranger)
            PostMessageA(client, WM_DDE_DATA, (WPARAM)strangerwnd,
                         PackDDElParam(WM_DDE_DATA, (UINT_PTR)datablock("stranger", 0), item));
        HGLOBAL data = datablock(text, m == otherformat);
        PostMessageA(client, WM_DDE_DATA, (WPARAM)h, PackDDElParam(WM_DDE_DATA, (UINT_PTR)data, item));
        return 0;
    }
    case WM_DDE_ACK: {
        UINT_PTR status = 0, item = 0;
        UnpackDDElParam(WM_DDE_ACK, lp, &status, &item);
        FreeDDElParam(WM_DDE_ACK, lp);
        EnterCriticalSection(&lock);
        acks.push_back((int)status);
        LeaveCriticalSection(&lock);
        // The data blocks ask for an ack, so the item atom comes back here and its reference is
        // dropped.
        if (item)
            GlobalDeleteAtom((ATOM)item);
        return 0;
    }
    case WM_DDE_TERMINATE:
        EnterCriticalSection(&lock);
        terms++;
        LeaveCriticalSection(&lock);
        PostMessageA(client, WM_DDE_TERMINATE, (WPARAM)h, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(h);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

void ddeserver::setmode(mode m)
{
    EnterCriticalSection(&lock);
    current = m;
    LeaveCriticalSection(&lock);
}

void ddeserver::answer(const std::string& item, const std::string& text)
{
    EnterCriticalSection(&lock);
    answers[item] = text;
    LeaveCriticalSection(&lock);
}

std::vector<std::string> ddeserver::commands()
{
    EnterCriticalSection(&lock);
    std::vector<std::string> v = log;
    LeaveCriticalSection(&lock);
    return v;
}

std::vector<int> ddeserver::clientacks()
{
    EnterCriticalSection(&lock);
    std::vector<int> v = acks;
    LeaveCriticalSection(&lock);
    return v;
}

int ddeserver::terminated()
{
    EnterCriticalSection(&lock);
    int n = terms;
    LeaveCriticalSection(&lock);
    return n;
}

void ddeserver::clearlog()
{
    // The answers, the mode and the count of terminates are kept.
    EnterCriticalSection(&lock);
    log.clear();
    acks.clear();
    LeaveCriticalSection(&lock);
}

bool ddeserver::waitacks(size_t n, DWORD ms)
{
    DWORD start = GetTickCount();
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    while (GetTickCount() - start < ms) {
        if (clientacks().size() >= n)
            return true;
        // Looks again after 20 ms, or sooner when input arrives; the message stays in the queue.
        MsgWaitForMultipleObjects(0, 0, FALSE, 20, QS_ALLINPUT);
    }
    return false;
}

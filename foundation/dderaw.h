// A minimal DDE client written on the window-message protocol itself (no
// DDEML): one conversation with a server application and topic, command
// strings (WM_DDE_EXECUTE), text requests (WM_DDE_REQUEST). It waits for
// answers by polling its own hidden window's queue on the calling thread.
// Only messages from the connected server are taken; a stranger's posts are
// dropped untouched.
#pragma once

#include <windows.h>

class dderaw {
public:
    enum { defaulttimeout = 6000 };

    dderaw();
    ~dderaw();                          // must be disconnected first (check "DDERAW" 33)

    int connect(const char* application, const char* topic); // 1 when a server answered
    void disconnect();
    int post(UINT message, LPARAM lp);
    // Messages of the own window between first and last, from the server;
    // 1 (copied into out when given) or 0 after the time-out.
    int waitrange(UINT first, UINT last, MSG* out);
    int waitfor(UINT message, MSG* out);
    int execute(const char* command);   // 1 when acknowledged positively
    // A new[] copy of the item's text, or null (refused, no answer, not text).
    char* request(const char* item, int format);

    // Take a received message apart and free its lParam.
    int unpackexecack(const MSG* m, WORD* status, HGLOBAL* command);
    int unpackack(const MSG* m, WORD* status, ATOM* item);
    int unpackdata(const MSG* m, HGLOBAL* data, ATOM* item);

    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    HWND hwnd() const { return wnd; }
    int connected() const { return server != 0; }

    HWND server;
    int initiating;
    DWORD timeout;                      // of every wait, in ms
    int broadcasts;                     // initiate broadcasts sent by the last connect

private:
    int makewindow();
    int waitsince(UINT first, UINT last, MSG* out, DWORD start);
    static LRESULT CALLBACK wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    HWND wnd;
    HGLOBAL lastcommand;                // acknowledged, freed at the next command
    dderaw(const dderaw&) = delete;
    dderaw& operator=(const dderaw&) = delete;
};

// A shared global copy of the text (GMEM_DDESHARE | GMEM_MOVEABLE |
// GMEM_ZEROINIT, length + 1 bytes); null when it cannot be allocated.
HGLOBAL ddeglobaltext(const char* text);

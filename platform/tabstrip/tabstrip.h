// The protocol of the tab-control library "tabstrip.dll": the window class
// it registers while loaded, the messages it takes and the notification it
// sends its parent. Callers and the library both include this header.
#pragma once

#include <windows.h>

#define TABSTRIP_CLASS "KVTabCtrl"

enum {
    tsm_append = WM_USER + 0,       // wParam instance, lParam text: the new index or -1
    tsm_delete = WM_USER + 1,       // wParam index: nonzero when deleted
    tsm_getcur = WM_USER + 4,       // the current index or -1
    tsm_select = WM_USER + 5,       // wParam index (0xFFFF none): the previous index
    tsm_tabwidth = WM_USER + 10,    // wParam pixels
    tsm_tabheight = WM_USER + 11,   // wParam pixels
    tsm_notify = WM_USER + 12,      // to the parent: lParam a tsnotify*
};

enum {
    tsn_changed = 0,                // the selection changed
    tsn_changing = 1,               // about to change to index; answer 0 keeps it
};

struct tsnotify {
    WORD id;        // the control's id
    WORD code;
    int answer;     // preset 1; the parent stores 0 to veto a change
    int index;      // the tab about to become (or now) current
};

/*
 * Answers dialogs from inside the thread that opens them. A CBT hook lists top-level dialogs as
 * they are made and starts a thread timer. Its tick() gives a dialog, once visible, the first
 * queued expectation, then calls that answer until it returns 0. Dialogs nobody expected, or that
 * outstay a time limit, fail the test and are closed. The queue, the list, the hook and the timer
 * are shared by these functions without locks, and the fixture resets them around each test.
 */
#include "wintest.h"
#include "unmanage.h"
#include "helpsys.h"
#include "msgloop.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string.h>

namespace wt {

namespace {

const int tickms = 20;
const DWORD answerlimit = 10000;    // an answer has this long to finish
const DWORD closelimit = 5000;      // and its dialog this long to go away

struct expectation {
    answer a;
    bool leave;
    std::string what;
};

// A dialog under watch. It is assigned when first seen visible and done when its answer returns 0;
// failed marks one being closed by force. since starts the current limit: first the answer's, then
// the one for going away.
struct watched {
    HWND h;
    bool assigned = false;
    bool leave = false;
    bool done = false;
    bool failed = false;
    bool busy = false;
    answer a;
    std::string what;
    int step = 0;
    DWORD since = 0;
};

std::deque<expectation> queue;
std::vector<std::shared_ptr<watched>> dialogs;
HHOOK hook = 0;
UINT_PTR ticker = 0;
std::vector<helpcall> calls;

std::string describe(HWND h)
{
    snap s;
    take(h, &s);
    return "\"" + s.caption + "\": " + s.alltext();
}

// Ends a dialog whatever its kind: EndDialog for a modal one, and on the
// next tick DestroyWindow for what is left.
void shut(watched& w)
{
    w.failed = true;
    EndDialog(w.h, -1);
}

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);

void startticker()
{
    if (!ticker)
        ticker = SetTimer(0, 0, tickms, tick);
}

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
{
    // Answers may open dialogs of their own, whose modal loops run this
    // again: entries are shared, and one whose answer is running is skipped.
    std::vector<std::shared_ptr<watched>> now = dialogs;
    // now is a copy, so an answer may add dialogs and entries may be erased without upsetting this
    // loop. The shared pointer keeps w valid after its entry is gone.
    for (auto& p : now) {
        watched& w = *p;
        if (w.busy)
            continue;
        HWND h = w.h;
        if (!IsWindow(h)) {
            dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), p), dialogs.end());
            continue;
        }
        if (w.failed) {
            DestroyWindow(h);
            continue;
        }
        // A dialog not shown yet takes no expectation, and its time limit has not begun.
        if (!IsWindowVisible(h))
            continue;
        if (!w.assigned) {
            w.assigned = true;
            w.since = GetTickCount();
            // A leave answer is taken when its dialog is made: one still
            // queued now was never used, and must not pass to this dialog.
            while (!queue.empty() && queue.front().leave) {
                ADD_FAILURE() << "the " << queue.front().what << " (expectleave) was never made; "
                              << "this dialog came first: " << describe(h);
                queue.pop_front();
            }
            if (queue.empty()) {
                ADD_FAILURE() << "a dialog nobody expected appeared: " << describe(h);
                shut(w);
                continue;
            }
            expectation e = queue.front();
            queue.pop_front();
            w.a = e.a;
            w.leave = e.leave;
            w.what = e.what;
        }
        if (w.leave) {
            dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), p), dialogs.end());
            continue;
        }
        if (!w.done) {
            // Checked between steps: a step still running is skipped above as busy, so its time is
            // judged after it returns.
            if (GetTickCount() - w.since > answerlimit) {
                ADD_FAILURE() << "the answer to the " << w.what << " did not finish: " << describe(h);
                shut(w);
                continue;
            }
            w.busy = true;
            // The first call gets step 0. An empty answer counts as finished at once, and the
            // dialog must then go away by itself within closelimit.
            int more = w.a ? w.a(h, w.step++) : 0;
            w.busy = false;
            if (!more) {
                w.done = true;
                // The clock restarts, so a slow answer doesn't use up the time for closing.
                w.since = GetTickCount();
            }
            continue;
        }
        if (GetTickCount() - w.since > closelimit) {
            ADD_FAILURE() << "the " << w.what << " stayed open after its answer: " << describe(h);
            shut(w);
        }
    }
    // The timer stops with the last dialog; cbt() starts it again for the next one.
    if (dialogs.empty() && ticker) {
        KillTimer(0, ticker);
        ticker = 0;
    }
}

bool isdialog(HWND h)
{
    char cls[16];
    // "#32770" is the system's class for dialogs and message boxes. A longer class name is cut to
    // 15 characters and still can't match.
    return GetClassNameA(h, cls, sizeof cls) && !strcmp(cls, "#32770");
}

LRESULT CALLBACK cbt(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_CREATEWND) {
        HWND h = (HWND)wp;
        CBT_CREATEWNDA* c = (CBT_CREATEWNDA*)lp;
        // Dialogs made as children, such as pages inside another dialog, belong to their parent's
        // answer and are not watched.
        if (!(c->lpcs->style & WS_CHILD) && isdialog(h)) {
            // The test's own dialog is made right after its expectleave: it
            // takes the answer now, shown or not, so that the answer cannot
            // pass to a dialog shown later.
            if (!queue.empty() && queue.front().leave) {
                queue.pop_front();
                return CallNextHookEx(hook, code, wp, lp);
            }
            auto w = std::make_shared<watched>();
            w->h = h;
            dialogs.push_back(w);
            startticker();
        }
    }
    return CallNextHookEx(hook, code, wp, lp);
}

void record(HWND owner, const char* file, UINT command, ULONG_PTR data)
{
    // A std::string can't be built from null, so a missing file is kept as an empty one.
    calls.push_back(helpcall{ owner, file ? file : "", command, data });
}

}

void expect(answer a, const char* what)
{
    queue.push_back(expectation{ a, false, what });
}

void expectleave(const char* what)
{
    queue.push_back(expectation{ answer(), true, what });
}

int pending()
{
    return (int)queue.size();
}

answer clickid(int id)
{
    return [id](HWND dlg, int) {
        click(dlg, id);
        return 0;
    };
}

HWND filenamebox(HWND dlg)
{
    const int ids[] = { 0x47C, 0x480 };     // cmb13, edt1
    for (int id : ids) {
        HWND h = GetDlgItem(dlg, id);
        if (!h)
            continue;
        // The control may be the edit itself or a wrapper around it. A direct Edit child is tried
        // first, then the Edit inside a ComboBox child; with neither, the control is returned.
        HWND edit = FindWindowExA(h, 0, "Edit", 0);
        HWND combo = FindWindowExA(h, 0, "ComboBox", 0);
        if (!edit && combo)
            edit = FindWindowExA(combo, 0, "Edit", 0);
        return edit ? edit : h;
    }
    return 0;
}

answer choosefile(const std::string& path)
{
    return [path](HWND dlg, int) {
        SendMessageA(filenamebox(dlg), WM_SETTEXT, 0, (LPARAM)path.c_str());
        click(dlg, IDOK);
        return 0;
    };
}

answer keyto(int vk, answer then)
{
    return [vk, then](HWND dlg, int step) {
        // The key uses up step 0, so the following answer gets its steps moved down by one:
        // overall step 3 is its step 2.
        if (step == 0) {
            key(dlg, vk);
            return then ? 1 : 0;
        }
        return then(dlg, step - 1);
    };
}

// When several controls share an id, as static texts often do, the first in z-order is found. Null
// means there is none.
const item* snap::find(int id) const
{
    for (auto& i : items)
        if (i.id == id)
            return &i;
    return 0;
}

std::vector<std::string> snap::visiblebuttons() const
{
    std::vector<const item*> b;
    // The button type is a number in the low style bits and not a set of flags, so it is masked
    // out and compared.
    for (auto& i : items)
        if (i.visible && !_stricmp(i.cls.c_str(), "Button") &&
            ((i.style & BS_TYPEMASK) == BS_PUSHBUTTON || (i.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON))
            b.push_back(&i);
    // Sorted by the left edge alone: buttons exactly above one another come in no fixed order.
    std::sort(b.begin(), b.end(), [](const item* x, const item* y) {
        return x->rect.left < y->rect.left;
    });
    std::vector<std::string> t;
    for (auto* i : b)
        t.push_back(i->text);
    return t;
}

std::string snap::alltext() const
{
    std::string s;
    for (auto& i : items) {
        if (!s.empty())
            s += "|";
        s += i.text;
    }
    return s;
}

void take(HWND dlg, snap* out)
{
    out->dlg = dlg;
    out->owner = GetWindow(dlg, GW_OWNER);
    out->caption = text(dlg);
    out->items.clear();
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        item i;
        i.id = GetDlgCtrlID(c);
        char cls[64] = "";
        GetClassNameA(c, cls, sizeof cls);
        i.cls = cls;
        i.text = text(c);
        i.visible = IsWindowVisible(c) != 0;
        i.enabled = IsWindowEnabled(c) != 0;
        i.style = (DWORD)GetWindowLongA(c, GWL_STYLE);
        GetWindowRect(c, &i.rect);
        // GetWindowRect answers in screen coordinates; the rectangle is converted as its two
        // corner points.
        MapWindowPoints(0, dlg, (POINT*)&i.rect, 2);
        out->items.push_back(i);
    }
}

answer look(snap* out, answer then)
{
    return [out, then](HWND dlg, int step) {
        // Taken at the first step, before then has changed anything. Unlike keyto(), this uses up
        // no step: then is called in the same tick with step 0.
        if (step == 0)
            take(dlg, out);
        return then ? then(dlg, step) : 0;
    };
}

std::string text(HWND h)
{
    int n = GetWindowTextLengthA(h);
    // One more character for the closing null. The length asked for beforehand can be too large,
    // so the string is cut to what was really copied.
    std::string s((size_t)(n > 0 ? n : 0) + 1, '\0');
    int got = GetWindowTextA(h, &s[0], n + 1);
    s.resize(got > 0 ? (size_t)got : 0);
    return s;
}

std::string itemtext(HWND dlg, int id)
{
    return text(GetDlgItem(dlg, id));
}

void settext(HWND dlg, int id, const char* t)
{
    HWND c = GetDlgItem(dlg, id);
    SendMessageA(c, WM_SETTEXT, 0, (LPARAM)t);
    char cls[32] = "";
    GetClassNameA(c, cls, sizeof cls);
    int code = !_stricmp(cls, "ComboBox") ? CBN_EDITCHANGE : EN_CHANGE;
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)c);
}

// The click is sent and not posted: if it opens another dialog, this call returns after that one
// has closed, and nested ticks answer it meanwhile.
void click(HWND dlg, int id)
{
    SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0);
}

void key(HWND h, int vk)
{
    UINT scan = MapVirtualKeyA((UINT)vk, 0);
    // The keys are posted so that they pass through the message loop. lParam holds a repeat count
    // of 1 and the scan code from bit 16; the release adds bits 30 and 31.
    PostMessageA(h, WM_KEYDOWN, (WPARAM)vk, 1 | (scan << 16));
    PostMessageA(h, WM_KEYUP, (WPARAM)vk, 1 | (scan << 16) | 0xC0000000u);
}

void pumpfor(int ms)
{
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps round to 0.
    while ((int)(GetTickCount() - start) < ms) {
        // When pump() answers 0, the thread sleeps until input comes or 10 ms pass, so the loop
        // neither spins nor misses its end by much.
        if (!apploop.pump(1))
            MsgWaitForMultipleObjects(0, 0, FALSE, 10, QS_ALLINPUT);
    }
}

bool pumpuntil(const std::function<bool()>& cond, int ms)
{
    DWORD start = GetTickCount();
    // The condition is tested before the time, so one that holds already succeeds even with ms at
    // 0.
    while (!cond()) {
        if ((int)(GetTickCount() - start) >= ms)
            return false;
        if (!apploop.pump(1))
            MsgWaitForMultipleObjects(0, 0, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

std::vector<helpcall>& helpcalls()
{
    return calls;
}

void fixture::SetUp()
{
    // A static initializer runs once per process, here before the first test under this fixture
    // makes a window.
    static bool once = (wt::unmanage(), true);
    (void)once;
    queue.clear();
    dialogs.clear();
    calls.clear();
    // The hook is bound to this thread, so dialogs made by other threads go unnoticed.
    hook = SetWindowsHookExA(WH_CBT, cbt, 0, GetCurrentThreadId());
    ASSERT_TRUE(hook != 0);
    helpsys::recorder = record;
}

void fixture::TearDown()
{
    // An answer must be used. A leave answer may stay unused (the test's own
    // dialog may be no top-level one); it only must not pass to another dialog.
    for (auto& e : queue)
        if (!e.leave)
            ADD_FAILURE() << "the expected " << e.what << " never appeared";
    queue.clear();
    // Whatever the test left open of its own goes now.
    for (auto& w : dialogs)
        if (IsWindow(w->h))
            DestroyWindow(w->h);
    dialogs.clear();
    // The list was emptied here and not by tick(), so the timer has to be stopped here as well.
    if (ticker) {
        KillTimer(0, ticker);
        ticker = 0;
    }
    UnhookWindowsHookEx(hook);
    hook = 0;
    helpsys::recorder = 0;
}

}

// The tab-control library tabstrip.dll through its window class and
// messages: tabs, selection, the parent's say over user changes, and tabs
// whose texts name dialog templates.
#include "ctlhost.h"
#include "ctlres.h"
#include "tdsocket.h"
#include "testsupport.h"

#include <string>
#include <vector>

namespace {

struct heard {
    int code;
    int index;
};

class tabstrip : public ctlfixture {
protected:
    void SetUp() override
    {
        ctlfixture::SetUp();
        lib = LoadLibraryA("tabstrip.dll");
        ASSERT_TRUE(lib != 0);
        ASSERT_TRUE(d.open("CTLTABHOST"));
        d.route = [this](UINT msg, WPARAM, LPARAM lp) -> INT_PTR {
            if (msg != tsm_notify)
                return 0;
            tsnotify* n = (tsnotify*)lp;
            EXPECT_EQ(n->id, idt_tabs);
            EXPECT_EQ(n->answer, 1);
            notes.push_back(heard{ n->code, n->index });
            if (onnotify)
                onnotify(n);
            return 1;
        };
        ASSERT_TRUE(maketabctrl(d.wnd, idt_tabs, WS_VISIBLE));
        ctl = d.item(idt_tabs);
        ASSERT_TRUE(ctl != 0);
        SendMessageA(ctl, tsm_tabwidth, 50, 0);
        SendMessageA(ctl, tsm_tabheight, 20, 0);
    }

    void TearDown() override
    {
        d.close();
        if (lib)
            FreeLibrary(lib);
        ctlfixture::TearDown();
    }

    LRESULT append(const char* text)
    {
        return SendMessageA(ctl, tsm_append, (WPARAM)GetModuleHandleA(0), (LPARAM)text);
    }

    LRESULT cur() { return SendMessageA(ctl, tsm_getcur, 0, 0); }

    void clicktab(int i)
    {
        SendMessageA(ctl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(i * 50 + 10, 8));
        SendMessageA(ctl, WM_LBUTTONUP, 0, MAKELPARAM(i * 50 + 10, 8));
    }

    bool visible(int id) { return IsWindowVisible(d.item(id)) != 0; }

    HMODULE lib = 0;
    hostdlg d;
    HWND ctl = 0;
    std::vector<heard> notes;
    std::function<void(tsnotify*)> onnotify;
};

}

TEST(tabstriplib, classlivesaslongasthelibrary)
{
    WNDCLASSEXA wc;
    wc.cbSize = sizeof wc;
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(0), TABSTRIP_CLASS, &wc));
    HMODULE lib = LoadLibraryA("tabstrip.dll");
    ASSERT_TRUE(lib != 0);
    EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA(0), TABSTRIP_CLASS, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(0), TABSTRIP_CLASS, &wc));
    HWND h = CreateWindowExA(0, TABSTRIP_CLASS, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(h, (HWND)0);
}

TEST_F(tabstrip, messagesaddselectanddelete)
{
    struct row {
        UINT msg;
        WPARAM wp;
        LRESULT result;
        int cur;
    } rows[] = {
        { tsm_getcur, 0, -1, -1 },      // three tabs, none current yet
        { tsm_select, 1, -1, 1 },       // answers the previous index
        { tsm_select, 0xFFFF, 1, -1 },
        { tsm_select, 2, -1, 2 },
        { tsm_select, 7, 2, -1 },       // no such tab: none
        { tsm_select, 2, -1, 2 },
        { tsm_delete, 0, 1, 1 },        // the current one moves down
        { tsm_delete, 5, 0, 1 },
        { tsm_delete, 1, 1, -1 },       // the current one goes
        { tsm_delete, 0, 1, -1 },
        { tsm_delete, 0, 0, -1 },
    };
    EXPECT_EQ(append("one"), 0);
    EXPECT_EQ(append("two"), 1);
    EXPECT_EQ(append("three"), 2);
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.msg - WM_USER) + " " + std::to_string(r.wp));
        EXPECT_EQ(SendMessageA(ctl, r.msg, r.wp, 0), r.result);
        EXPECT_EQ(cur(), r.cur);
    }
    EXPECT_TRUE(notes.empty());     // none of it was the user's
}

TEST_F(tabstrip, userchangesasktheparentfirst)
{
    for (const char* t : { "one", "two", "three" })
        append(t);
    SendMessageA(ctl, tsm_select, 0, 0);
    clicktab(1);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, tsn_changing);
    EXPECT_EQ(notes[0].index, 1);
    EXPECT_EQ(notes[1].code, tsn_changed);
    EXPECT_EQ(notes[1].index, 1);
    EXPECT_EQ(cur(), 1);

    // A veto keeps the tab; nothing follows it.
    notes.clear();
    onnotify = [](tsnotify* n) { n->answer = 0; };
    clicktab(2);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].index, 2);
    EXPECT_EQ(cur(), 1);

    // Keys go the same way; the current tab, or beyond the last, asks nothing.
    onnotify = nullptr;
    notes.clear();
    SendMessageA(ctl, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(cur(), 2);
    SendMessageA(ctl, WM_KEYDOWN, VK_RIGHT, 0);
    clicktab(2);
    clicktab(5);
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(SendMessageA(ctl, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// What the parent does while it is asked stands: the control reads its state
// again afterwards and neither overrides it nor uses a stale index.
TEST_F(tabstrip, parentchangesinsidethenotificationstand)
{
    for (const char* t : { "one", "two", "three" })
        append(t);
    SendMessageA(ctl, tsm_select, 0, 0);
    onnotify = [this](tsnotify* n) {
        if (n->code == tsn_changing)
            SendMessageA(ctl, tsm_select, 2, 0);
    };
    clicktab(1);
    EXPECT_EQ(cur(), 2);
    ASSERT_EQ(notes.size(), 1u);

    notes.clear();
    onnotify = [this](tsnotify*) {
        while (SendMessageA(ctl, tsm_delete, 0, 0))
            ;
    };
    clicktab(0);
    EXPECT_EQ(cur(), -1);
    EXPECT_EQ(notes.size(), 1u);

    append("again");
    onnotify = [this](tsnotify*) { DestroyWindow(ctl); };
    append("more");
    clicktab(1);
    EXPECT_FALSE(IsWindow(ctl));
}

TEST_F(tabstrip, templatetabsmakehostcontrols)
{
    EXPECT_EQ(append("CTLTABA"), 0);
    EXPECT_EQ(append("ctltabb"), 1);   // names are found without regard to case
    for (int id : { idp_aedit, idp_abutton, idp_bedit, idp_bcheck }) {
        ASSERT_TRUE(d.item(id) != 0) << id;
        EXPECT_EQ(GetParent(d.item(id)), d.wnd);
        EXPECT_FALSE(visible(id)) << id;
    }
    EXPECT_EQ(d.item(idp_marker), (HWND)0);     // the position marker is not copied
    EXPECT_EQ(GetWindow(ctl, GW_HWNDNEXT), d.item(idp_aedit));

    // Placed by their offset from the marker, from the strip's corner.
    RECT c, e;
    wndobj(ctl).rectinparent(&c);
    wndobj(d.item(idp_aedit)).rectinparent(&e);
    RECT du = { 10, 30, 0, 0 };
    MapDialogRect(d.wnd, &du);
    EXPECT_EQ(e.left - c.left, du.left);
    EXPECT_EQ(e.top - c.top, du.top);

    SendMessageA(ctl, tsm_select, 0, 0);
    EXPECT_TRUE(visible(idp_aedit));
    EXPECT_TRUE(visible(idp_abutton));
    EXPECT_FALSE(visible(idp_bedit));
    SendMessageA(ctl, tsm_select, 1, 0);
    EXPECT_FALSE(visible(idp_aedit));
    EXPECT_TRUE(visible(idp_bedit));
    EXPECT_TRUE(visible(idp_bcheck));

    // The host hears them under their own ids.
    SendMessageA(ctl, tsm_select, 0, 0);
    d.commands.clear();
    wt::click(d.wnd, idp_abutton);
    EXPECT_EQ(d.codesfrom(idp_abutton), std::vector<int>{ BN_CLICKED });

    HFONT f = (HFONT)GetStockObject(ANSI_VAR_FONT);
    SendMessageA(ctl, WM_SETFONT, (WPARAM)f, 0);
    EXPECT_EQ((HFONT)SendMessageA(d.item(idp_bedit), WM_GETFONT, 0, 0), f);

    // They go with their tab, and with the control.
    EXPECT_EQ(SendMessageA(ctl, tsm_delete, 0, 0), 1);
    EXPECT_EQ(d.item(idp_aedit), (HWND)0);
    EXPECT_EQ(d.item(idp_abutton), (HWND)0);
    EXPECT_TRUE(d.item(idp_bedit) != 0);
    DestroyWindow(ctl);
    EXPECT_EQ(d.item(idp_bedit), (HWND)0);
    EXPECT_EQ(d.item(idp_bcheck), (HWND)0);
}

namespace {

// The tab row of a control as drawn into a bitmap of its own.
std::vector<DWORD> row(HWND ctl, int h)
{
    RECT r;
    GetClientRect(ctl, &r);
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi;
    ZeroMemory(&bi, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = r.right;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = 0;
    HBITMAP bm = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, 0, 0);
    HGDIOBJ old = SelectObject(dc, bm);
    SendMessageA(ctl, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
    GdiFlush();
    std::vector<DWORD> v((DWORD*)bits, (DWORD*)bits + r.right * h);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    ReleaseDC(0, screen);
    return v;
}

}

// A template's tab shows the template's caption: it draws exactly as a tab
// with that text, and not as one with another.
TEST_F(tabstrip, templatetabsshowthecaption)
{
    HWND plain = CreateWindowExA(0, TABSTRIP_CLASS, "", WS_CHILD, 0, 0, 200, 60, d.wnd, 0, 0, 0);
    HWND other = CreateWindowExA(0, TABSTRIP_CLASS, "", WS_CHILD, 0, 0, 200, 60, d.wnd, 0, 0, 0);
    HWND named = CreateWindowExA(0, TABSTRIP_CLASS, "", WS_CHILD, 0, 0, 200, 60, d.wnd, 0, 0, 0);
    ASSERT_TRUE(plain && other && named);
    HINSTANCE inst = GetModuleHandleA(0);
    SendMessageA(plain, tsm_append, (WPARAM)inst, (LPARAM)"Alpha");
    SendMessageA(other, tsm_append, (WPARAM)inst, (LPARAM)"Gamma");
    SendMessageA(named, tsm_append, (WPARAM)inst, (LPARAM)"CTLTABA");
    for (HWND h : { plain, other, named }) {
        SendMessageA(h, tsm_tabwidth, 80, 0);
        SendMessageA(h, tsm_tabheight, 20, 0);
        SendMessageA(h, tsm_select, 0, 0);
    }
    EXPECT_TRUE(row(named, 24) == row(plain, 24));
    EXPECT_FALSE(row(named, 24) == row(other, 24));
    for (HWND h : { plain, other, named })
        DestroyWindow(h);
}

TEST_F(tabstrip, clicksbelowtherowreachthepagecontrols)
{
    append("CTLTABA");
    SendMessageA(ctl, tsm_select, 0, 0);
    RECT c;
    GetWindowRect(ctl, &c);
    EXPECT_EQ(SendMessageA(ctl, WM_NCHITTEST, 0, MAKELPARAM(c.left + 10, c.top + 5)), HTCLIENT);
    EXPECT_EQ(SendMessageA(ctl, WM_NCHITTEST, 0, MAKELPARAM(c.left + 10, c.top + 40)), HTTRANSPARENT);

    HWND button = d.item(idp_abutton);
    // The thread's record of the release, whichever of its windows got it:
    // the input has arrived once it is seen, however long the display took.
    static int ups;
    struct mousehook {
        HHOOK h = SetWindowsHookExA(WH_MOUSE, proc, 0, GetCurrentThreadId());
        ~mousehook() { UnhookWindowsHookEx(h); }
        static LRESULT CALLBACK proc(int code, WPARAM wp, LPARAM lp)
        {
            if (code == HC_ACTION && (wp == WM_LBUTTONUP || wp == WM_NCLBUTTONUP))
                ups++;
            return CallNextHookEx(0, code, wp, lp);
        }
    } hook;
    ASSERT_TRUE(hook.h != 0);
    realinput in;
    bool clicked = false;
    for (int attempt = 0; attempt < 10 && !clicked && in.locked(); attempt++) {
        SetWindowPos(d.wnd, 0, 560, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT b;
        GetWindowRect(button, &b);
        POINT at = { (b.left + b.right) / 2, (b.top + b.bottom) / 2 };
        // The point is over the button, through the strip, or it is not ours.
        if (!in.claim(d.wnd, 560, 400, button, at))
            continue;
        d.commands.clear();
        ups = 0;
        in.button(true);
        in.button(false);
        // Wait for the release to reach a window of this thread (or the
        // window to lose the display to another program, then try again).
        wt::pumpuntil([&] { return ups > 0 || GetForegroundWindow() != d.wnd; }, 60000);
        // A click that another program's window took in between is tried
        // again; a strip that swallows clicks fails every attempt.
        clicked = !d.codesfrom(idp_abutton).empty();
    }
    if (!clicked && !in.locked())
        GTEST_SKIP() << "the shared display could not be had for real input";
    EXPECT_TRUE(clicked);
    EXPECT_EQ(d.codesfrom(idp_abutton), std::vector<int>{ BN_CLICKED });
}

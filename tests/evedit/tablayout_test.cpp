// The tabbed pages in the Events view: the tab strip and every control of
// its tabs lie inside the view's "Event specific data" group, whatever the
// tab shown.
#include "evhost.h"
#include "evkind.h"

#include <string>

namespace {

// Equal edges count as inside: a RECT's right and bottom lie one past the last pixel, so a control
// flush with its container passes.
bool inside(const RECT& in, const RECT& out)
{
    return in.left >= out.left && in.top >= out.top && in.right <= out.right
        && in.bottom <= out.bottom;
}

TEST_F(evfixture, tabbedpagesstayinsidetheirgroup)
{
    script({ findevkind(3)->create(), findevkind(12)->create() });
    struct { int line; const char* tpl; int tabs; } rows[] = {
        { 0, "DLGEVFILE", 4 }, { 1, "DLGEVPRMSTR", 3 },
    };
    RECT group;
    // Screen coordinates, like those of the strip and controls below, so the rectangles compare
    // directly; read once, which holds only while the view stays put.
    GetWindowRect(item(203), &group);
    for (auto& r : rows) {
        SCOPED_TRACE(r.tpl);
        select({ r.line });
        ASSERT_EQ(pageshown(), r.tpl);
        HWND strip = item(1000);
        ASSERT_TRUE(strip);
        for (int tab = 0; tab < r.tabs; tab++) {
            SCOPED_TRACE(tab);
            tsnotify n = { 1000, tsn_changing, 1, tab };
            // SendMessageA returns only after the view has handled the notification, so the
            // rectangles below are read after it.
            SendMessageA(ed().wnd, WM_USER + 12, 0, (LPARAM)&n);
            RECT s;
            GetWindowRect(strip, &s);
            EXPECT_TRUE(inside(s, group)) << "strip " << s.left << ".." << s.right << " group "
                                          << group.left << ".." << group.right;
            for (HWND c = GetWindow(ed().wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                int id = GetDlgCtrlID(c);
                // Visible items with ids 1100 to 1499 are measured against the strip, which itself
                // must lie in the group.
                if (id < 1100 || id >= 1500 || !IsWindowVisible(c))
                    continue;
                RECT cr;
                GetWindowRect(c, &cr);
                EXPECT_TRUE(inside(cr, s)) << "item " << id;
            }
        }
    }
}

}

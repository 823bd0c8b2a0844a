// Pictures of the Events view with a page of each family, kept in the
// build tree (shots/evedit-*.bmp) for a person to look at.
#include "evhost.h"
#include "evexec.h"
#include "evkind.h"
#include "evsetreg.h"

namespace {

event* make(int type) { return findevkind(type)->create(); }

TEST_F(evfixture, shotsofeachfamily)
{
    evexec* x = static_cast<evexec*>(make(7));
    x->wait = 2;
    evsetreg* r = static_cast<evsetreg*>(make(6));
    r->vtype = 3;
    script({ make(14), make(29), make(3), x, r, make(12), make(22) });
    struct { int line; const char* name; const char* tpl; } rows[] = {
        { 0, "onetext", "DLGEVVAR" }, { 1, "twotext", "DLGEVGETWINVER" },
        { 2, "tabbed", "DLGEVFILE" }, { 3, "switched", "DLGEVEXEC" },
        { 4, "regvalue", "DLGEVSETREG32" }, { 5, "prmstr", "DLGEVPRMSTR" }, { 6, "search", "DLGEVFF" },
    };
    for (auto& s : rows) {
        select({ s.line });
        EXPECT_EQ(pageshown(), s.tpl);
        shot(s.name);
    }
    // The tabbed page on its second tab.
    select({ 2 });
    tsnotify n = { 1000, tsn_changing, 1, 1 };
    SendMessageA(ed().wnd, WM_USER + 12, 0, (LPARAM)&n);
    shot("tabbed2");
}

}

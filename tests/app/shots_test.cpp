// Every dialog of the shell as it shows: each label fits its control in the
// dialog's own font, and a picture of each is left in the build tree
// (shots/app-*.bmp) to be looked at.
#include "appfix.h"
#include "appres.h"
#include "dlgprog.h"
#include "../../window/resource.h"
#include "mainframe.h"
#include "shotlib.h"
#include "zqdoc.h"

#include <stdio.h>
#include <stdlib.h>
#include <string>

namespace {

// The app's pictures are "app-NAME.bmp" in the shots folder.
std::string shotpath(const char* name)
{
    return wt::shotpath(std::string("app-") + name + ".bmp");
}

// Text without its mnemonic marks, as drawn.
std::string drawn(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '&' && i + 1 < s.size() && s[i + 1] != '&')
            continue;
        if (s[i] == '\t')
            break;
        out += s[i];
    }
    return out;
}

// Labels, buttons and check boxes whose text is wider than the control.
std::string clipped(HWND dlg)
{
    std::string bad;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (_stricmp(cls, "Static") && _stricmp(cls, "Button"))
            continue;
        LONG style = GetWindowLongA(c, GWL_STYLE);
        if (!(style & WS_VISIBLE))
            continue;
        int type = style & 0x0F;
        if (!_stricmp(cls, "Static") && (type == SS_ICON || (style & 0x1F) > SS_SIMPLE))
            continue;
        if (!_stricmp(cls, "Button") && type == BS_GROUPBOX)
            continue;
        std::string t = drawn(wt::text(c));
        if (t.empty())
            continue;
        HDC dc = GetDC(c);
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(c, WM_GETFONT, 0, 0));
        SIZE sz;
        GetTextExtentPoint32A(dc, t.c_str(), (int)t.size(), &sz);
        SelectObject(dc, old);
        ReleaseDC(c, dc);
        RECT r;
        GetClientRect(c, &r);
        int room = r.right - r.left;
        int ischeck = !_stricmp(cls, "Button")
            && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE
                || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
        if (ischeck)
            room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        else if (!_stricmp(cls, "Button"))
            room -= 4;
        if (sz.cx > room)
            bad += "\"" + t + "\" ";
    }
    return bad;
}

// The whole dialog lies on the screen.
bool onscreen(HWND dlg)
{
    RECT r;
    GetWindowRect(dlg, &r);
    return r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN)
        && r.bottom <= GetSystemMetrics(SM_CYSCREEN);
}

class shots : public appfixture {
protected:
    void SetUp() override
    {
        appfixture::SetUp();
        MoveWindow(appframe.wnd, 0, 0, 800, 560, TRUE);
        openfresh();
    }
    // Shows the dialog of a command, runs the preparing steps, then checks
    // and pictures it and cancels.
    void picture(int id, const char* name, std::vector<step> prepare = {})
    {
        std::string bad;
        bool fits = false;
        prepare.push_back([&, name](HWND d) {
            UpdateWindow(d);
            bad = clipped(d);
            fits = onscreen(d);
            wt::image img;
            if (wt::grabwindow(d, &img))
                wt::writebmp(img, shotpath(name).c_str());
        });
        prepare.push_back([](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); });
        wt::expect(steps(prepare), name);
        SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        EXPECT_EQ(bad, "") << name;
        EXPECT_TRUE(fits) << name;
    }
};

}

TEST_F(shots, settingsdialogs)
{
    picture(CM_EDITSUMMARY, "summary");
    picture(CM_EDITGINFO, "ginfo");
    picture(CM_EDITLANGUAGES, "languages");
    picture(CM_EDITLOADER, "loader");
    picture(CM_EDITUNINST, "uninstaller");
    picture(CM_HELPABOUT, "about");
}

TEST_F(shots, buildstyledialogs)
{
    thedoc.build->current = 1;
    picture(CM_STYLEEDIT, "buildstyle", { [](HWND d) { choose(d, 108, 2); } });
    picture(CM_STYLEDISKS, "diskdescs", { [](HWND d) { wt::click(d, 106); } });
    ASSERT_TRUE(thedoc.build->updatelocations(thedoc, 1));
    picture(CM_LOCVIEW, "locations", { [](HWND d) {
        SendDlgItemMessageA(d, 101, LB_SETCURSEL, 0, 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), (LPARAM)GetDlgItem(d, 101));
    } });
}

TEST_F(shots, mainframe)
{
    wt::pumpfor(200);
    wt::image img;
    ASSERT_TRUE(wt::grabscreen(appframe.wnd, &img));
    wt::writebmp(img, shotpath("frame").c_str());
    EXPECT_EQ(wt::text(appframe.wnd), "Corvane Constructor - [" + path("proj.inf") + "]");
}

namespace {

POINT middle(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

}

// A make's progress dialog and the question it asks open over the middle of
// the frame, not in the screen's corner over the frame's menu.
TEST_F(shots, makeprogressanditsquestioncentreontheframe)
{
    MoveWindow(appframe.wnd, 150, 90, 760, 520, TRUE);
    POINT frame = middle(appframe.wnd);
    POINT progress = { -1, -1 }, box = { -1, -1 };
    std::string caption;
    wt::expectleave("progress");
    wt::expect([&](HWND d, int) {
        caption = wt::text(d);
        box = middle(d);
        if (appprogress.hwnd())
            progress = middle(appprogress.hwnd());
        // The picture as the author sees it: the frame, the progress
        // dialog and the box drawn after the move.
        wt::pumpfor(200);
        wt::image img;
        if (wt::grabscreen(appframe.wnd, &img))
            wt::writebmp(img, shotpath("makequestion").c_str());
        wt::click(d, idc_msgbutton + 1);
        return 0;
    }, "disk descriptions");
    SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(CM_MAKE, 0), 0);
    EXPECT_EQ(caption, "Need More Disk Descriptions");
    EXPECT_NEAR(progress.x, frame.x, 2);
    EXPECT_NEAR(progress.y, frame.y, 2);
    EXPECT_NEAR(box.x, frame.x, 2);
    EXPECT_NEAR(box.y, frame.y, 2);
}

// The Import buttons of the INI Entries and Registration Keys views, through
// the system's file dialog.
#include "vwhost.h"

namespace {

// Choose the path (or cancel for an empty one), noting the dialog's title.
wt::answer choose(const std::string& path, std::string* title)
{
    return [path, title](HWND dlg, int) {
        *title = wt::text(dlg);
        if (path.empty()) {
            wt::click(dlg, IDCANCEL);
        } else {
            SendMessageA(wt::filenamebox(dlg), WM_SETTEXT, 0, (LPARAM)path.c_str());
            wt::click(dlg, IDOK);
        }
        return 0;
    };
}

}

TEST_F(vwfixture, importbuttonsaskforthefileandappend)
{
    std::string ini = dir.file("app.ini");
    ASSERT_TRUE(ts::writefile(ini, "[Main]\nwidth=640\nheight=480\n"));
    std::string reg = dir.file("app.reg");
    ASSERT_TRUE(ts::writefile(reg, "REGEDIT4\r\n\r\n[HKEY_USERS\\.DEFAULT\\Example]\r\n\"a\"=\"b\"\r\n"));
    std::string title;
    wt::expect(choose("", &title), "file dialog");
    click(es(), edites::idimport);
    EXPECT_EQ(title, "Pick INI File");
    EXPECT_EQ(lines(es()), 0);
    wt::expect(choose(ini, &title), "file dialog");
    click(es(), edites::idimport);
    ASSERT_EQ(lines(es()), 2);
    EXPECT_EQ(line(es(), 1), "height");

    // The converter beside the program.
    wt::expect(choose(reg, &title), "file dialog");
    click(rs(), editrs::idimport);
    EXPECT_EQ(title, "Pick REG File");
    ASSERT_EQ(lines(rs()), 1);
    EXPECT_EQ(line(rs(), 0), ".DEFAULT\\Example");
    EXPECT_EQ(edits.inserts, 2);
}

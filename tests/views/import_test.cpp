// The Import buttons of the INI Entries and Registration Keys views, through
// the system's file dialog.
#include "vwhost.h"

namespace {

// Choose the path (or cancel for an empty one), noting what the dialog showed.
wt::answer choose(const std::string& path, wt::snap* box)
{
    return wt::look(box, path.empty() ? wt::clickid(IDCANCEL) : wt::choosefile(path));
}

}

TEST_F(vwfixture, importbuttonsaskforthefileandappend)
{
    std::string ini = dir.file("app.ini");
    ASSERT_TRUE(ts::writefile(ini, "[Main]\nwidth=640\nheight=480\n"));
    std::string reg = dir.file("app.reg");
    ASSERT_TRUE(ts::writefile(reg, "REGEDIT4\r\n\r\n[HKEY_USERS\\.DEFAULT\\Example]\r\n\"a\"=\"b\"\r\n"));
    wt::snap box;
    wt::expect(choose("", &box), "file dialog");
    click(es(), edites::idimport);
    EXPECT_EQ(box.caption, "Pick INI File");
    EXPECT_EQ(lines(es()), 0);
    wt::expect(choose(ini, &box), "file dialog");
    click(es(), edites::idimport);
    ASSERT_EQ(lines(es()), 2);
    EXPECT_EQ(line(es(), 1), "height");

    // The converter beside the program.
    wt::expect(choose(reg, &box), "file dialog");
    click(rs(), editrs::idimport);
    EXPECT_EQ(box.caption, "Pick REG File");
    ASSERT_EQ(lines(rs()), 1);
    EXPECT_EQ(line(rs(), 0), ".DEFAULT\\Example");
    EXPECT_EQ(edits.inserts, 2);
}

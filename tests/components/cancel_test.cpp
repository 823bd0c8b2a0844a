// Cancel in every editor and dialog that changes the project: something is
// changed, Cancel is pressed, and the project file is written again byte for
// byte as it was, with no edit counted.
#include "edfix.h"
#include "appres.h"
#include "zqdoc.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct cancelrow {
    const char* name;
    int command;
    std::vector<step> change;      // the dialog's changes before Cancel
};

class cancelling : public editorfixture {};

}

TEST_F(cancelling, everyeditorleavestheprojectasitwas)
{
    // Something in every list, so that each editor has a line to change.
    thedoc.auxfiles.append(new afnode);
    udnode* d = new udnode;
    d->controls.append(new ucnode);
    thedoc.dialogs.append(d);
    thedoc.components.append(new cmnode);
    ASSERT_TRUE(thedoc.save());
    const std::string file = path("proj.inf");
    const std::string before = bytes(file);
    ASSERT_FALSE(before.empty());

    const cancelrow rows[] = {
        { "summary", CM_EDITSUMMARY, { [](HWND h) { enter(h, 102, "someone else"); enter(h, 103, "2001-2-3"); } } },
        { "general information", CM_EDITGINFO, { [](HWND h) { enter(h, 101, "Other"); enter(h, 110, "7"); } } },
        { "languages", CM_EDITLANGUAGES, { [](HWND h) { wt::click(h, 101); wt::click(h, 102); } } },
        { "loader", CM_EDITLOADER, { [](HWND h) { enter(h, 102, "a new message"); } } },
        { "uninstaller", CM_EDITUNINST, { [](HWND h) { enter(h, 102, "9"); choose(h, 101, 1); } } },
        { "screen", CM_EDITSCREEN, { [](HWND h) { wt::click(h, 508); wt::click(h, 501); } } },
        { "components", CM_EDITCOMPONENTS, { [](HWND h) { pick(h, 0); enter(h, 102, "renamed"); },
            [](HWND h) { wt::click(h, 112); } } },
        { "auxiliary files", CM_EDITAUXFILES, { [](HWND h) { pick(h, 0); enter(h, 103, "other.exe"); },
            [](HWND h) { wt::click(h, 106); } } },
        { "user dialogs", CM_EDITDIALOGS, { [](HWND h) { pick(h, 0); enter(h, 102, "Other"); },
            [](HWND h) { wt::click(h, 106); } } },
        // The controls editor's own OK keeps its change in the copy; the outer
        // Cancel still drops it.
        { "controls", CM_EDITDIALOGS, { [](HWND h) { pick(h, 0); },
            [](HWND h) {
                wt::expect(steps({ [](HWND c) { pick(c, 0); enter(c, 104, "77"); },
                    [](HWND c) { wt::click(c, 106); }, [](HWND c) { wt::click(c, IDOK); } }),
                    "Edit Controls");
                wt::click(h, 110);
            } } },
        { "build style", CM_STYLEEDIT, { [](HWND h) { enter(h, 101, "Renamed style"); wt::click(h, 106); } } },
        { "disk descriptions", CM_STYLEDISKS, { [](HWND h) { wt::click(h, 106); },
            [](HWND h) { enter(h, 102, "another disk"); } } },
    };
    for (const cancelrow& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<step> s = r.change;
        s.push_back([](HWND h) { wt::click(h, IDCANCEL); });
        int was = edits();
        wt::expect(steps(s), r.name);
        command(r.command);
        EXPECT_EQ(wt::pending(), 0);
        EXPECT_EQ(edits(), was);
        EXPECT_FALSE(thedoc.modified());
        ASSERT_TRUE(thedoc.save());
        EXPECT_TRUE(bytes(file) == before) << "the project file changed";
    }
}

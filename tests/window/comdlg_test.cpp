// The file and colour dialogs of the system, driven by the harness.
#include "testwin.h"
#include "testsupport.h"
#include "comdlg.h"
#include "fpath.h"

#include <string>

// Runs the system's own file and colour dialogs for real and checks what the wrappers hand back to
// their caller. Each answer is queued with wt::expect before the call that opens the dialog,
// because that call returns only once the dialog has closed. The tests then compare the result, 1
// for OK and 0 for Cancel, and the caller's variable, which a cancelled dialog must leave as it
// was.
typedef winfixture commondialogs;

namespace {

// Notes what its hook saw.
class hooked : public opnfile {
public:
    UINT_PTR hook(HWND h, UINT msg, WPARAM, LPARAM) override
    {
        // The object is looked up from the window at the first chance a dialog gives. Returning 0
        // leaves each message to the dialog's own handling.
        if (msg == WM_INITDIALOG)
            foundself = fromhwnd(h) == this;
        messages++;
        return 0;
    }
    int foundself = 0;
    int messages = 0;
};

}

TEST_F(commondialogs, openfilegivesthechosenpath)
{
    ts::tempdir dir;
    std::string file = dir.file("pick.txt");
    ASSERT_TRUE(ts::writefile(file, "x"));
    probewnd owner;
    ASSERT_TRUE(owner.create("owner"));
    opnfile o;
    o.title = "Open Project";
    stcpath got("unchanged");
    wt::snap s;
    wt::expect(wt::look(&s, wt::choosefile(file)), "open-file dialog");
    EXPECT_EQ(o.run(owner.wnd, &got), 1);
    EXPECT_STRCASEEQ(got.get(), file.c_str());
    EXPECT_EQ(s.caption, "Open Project");
    EXPECT_EQ(s.owner, owner.wnd);

    // The same object runs a second time, so a result left from the first run would show in the
    // untouched path.
    wt::expect(wt::clickid(IDCANCEL), "open-file dialog");
    stcpath kept("unchanged");
    EXPECT_EQ(o.run(owner.wnd, &kept), 0);
    EXPECT_STREQ(kept.get(), "unchanged");
    owner.del();
}

TEST_F(commondialogs, saveasasksbeforeoverwriting)
{
    ts::tempdir dir;
    std::string file = dir.file("exists.inf");
    ASSERT_TRUE(ts::writefile(file, "x"));
    probewnd owner;
    ASSERT_TRUE(owner.create("owner"));
    opnfile o;
    o.open = 0;
    o.defext = "inf";
    o.filter = "Information File (*.inf)\0*.inf\0\0";
    wt::snap prompt;
    wt::expect(wt::choosefile(file), "save-as dialog");
    // Answers are used in the order queued: the first names the existing file, the second meets
    // the prompt that this raises.
    wt::expect(wt::look(&prompt, wt::clickid(IDYES)), "overwrite prompt");
    stcpath got;
    EXPECT_EQ(o.run(owner.wnd, &got), 1);
    EXPECT_STRCASEEQ(got.get(), file.c_str());
    EXPECT_NE(prompt.alltext().find("already exists"), std::string::npos) << prompt.alltext();
    owner.del();
}

TEST_F(commondialogs, hookfindsitsobject)
{
    ts::tempdir dir;
    std::string file = dir.file("hooked.txt");
    ASSERT_TRUE(ts::writefile(file, "x"));
    // Above 4 GB: the hook finds it through properties that hold all 64 bits.
    ts::high<hooked> ho;
    ASSERT_TRUE(ho.ishigh());
    hooked& o = *ho;
    o.hookon = 1;
    wt::expect(wt::choosefile(file), "open-file dialog");
    stcpath got;
    EXPECT_EQ(o.run(0, &got), 1);
    EXPECT_STRCASEEQ(got.get(), file.c_str());
    EXPECT_EQ(o.foundself, 1);
    // A count above one shows that the hook goes on being called after WM_INITDIALOG.
    EXPECT_GT(o.messages, 1);
}

TEST_F(commondialogs, pickcolour)
{
    probewnd owner;
    ASSERT_TRUE(owner.create("owner"));
    COLORREF c = RGB(1, 2, 3);
    wt::expect(wt::clickid(IDCANCEL), "colour dialog");
    EXPECT_EQ(pickcolour(owner.wnd, &c), 0);
    EXPECT_EQ(c, RGB(1, 2, 3));

    // The initial colour is the one given; an edited one comes back.
    wt::expect(wt::clickid(IDOK), "colour dialog");
    EXPECT_EQ(pickcolour(owner.wnd, &c), 1);
    EXPECT_EQ(c, RGB(1, 2, 3));
    wt::expect([](HWND dlg, int) {
        const int ids[] = { 706, 707, 708 };    // red, green, blue
        const char* values[] = { "10", "20", "30" };
        for (int i = 0; i < 3; i++) {
            HWND e = GetDlgItem(dlg, ids[i]);
            SendMessageA(e, WM_SETTEXT, 0, (LPARAM)values[i]);
            // The notification is sent by hand so that the dialog takes up each number before OK,
            // whether or not the edit sends one itself.
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(ids[i], EN_UPDATE), (LPARAM)e);
        }
        wt::click(dlg, IDOK);
        return 0;
    }, "colour dialog");
    EXPECT_EQ(pickcolour(owner.wnd, &c), 1);
    EXPECT_EQ(c, RGB(10, 20, 30));
    owner.del();
}

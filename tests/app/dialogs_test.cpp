// The Edit and Build Style dialogs in-process: captions, Cancel and OK on the
// copy, and the values and checks of each dialog.
#include "appfix.h"
#include "application.h"
#include "appres.h"
#include "bstyles.h"
#include "mainframe.h"
#include "zqdoc.h"
#include "../../window/resource.h"

#include <string>

namespace {

// Every test begins with a saved, unmodified project open in the shell, so a later modified() or
// edits() shows what the test's own dialogs did.
class dialogs : public appfixture {
protected:
    void SetUp() override
    {
        appfixture::SetUp();
        openfresh();
    }
    // SendMessage returns only when the frame has handled the command. The tests therefore
    // register the dialog's answer beforehand and check the results on the next line.
    void command(int id) { SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

struct caprow {
    int id;
    const char* caption;
    int counts;         // OK counts one edit
};

const caprow captions[] = {
    { CM_EDITSUMMARY, "Summary", 1 }, { CM_EDITGINFO, "General Information", 1 },
    { CM_EDITLANGUAGES, "Multilingual Support", 1 }, { CM_EDITLOADER, "Loader", 1 },
    { CM_EDITUNINST, "Uninstaller", 1 }, { CM_STYLEEDIT, "Edit Build Style", 1 },
    { CM_STYLEDISKS, "Disk Descriptions", 1 }, { CM_LOCVIEW, "View File Location List", 0 },
    { CM_HELPABOUT, "About", 0 },
};

}

// Each row opens its dialog twice. Cancel must leave the edit count and the modified flag alone;
// OK must count one edit even though nothing was typed, except for the location list and the About
// box, which count none.
TEST_F(dialogs, everycommandopensitsdialog)
{
    for (const caprow& r : captions) {
        SCOPED_TRACE(r.caption);
        wt::snap s;
        wt::expect(wt::look(&s, [](HWND d, int) {
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            return 0;
        }), r.caption);
        int before = edits();
        command(r.id);
        EXPECT_EQ(s.caption, r.caption);
        EXPECT_EQ(s.owner, appframe.wnd);
        EXPECT_EQ(edits(), before);
        EXPECT_FALSE(thedoc.modified());

        wt::expect(wt::clickid(IDOK), r.caption);
        command(r.id);
        EXPECT_EQ(edits(), before + r.counts);
        // Saving clears the modified flag that OK may have set, because the next row's Cancel
        // check expects an unmodified document.
        ASSERT_TRUE(thedoc.save());
    }
}

// Tries both sides of the limit: 81 characters bring up the error box and leave the dialog open,
// while 80 are stored. The second half also shows that the free space is unsigned, since
// 4294967295 is the largest 32-bit value and would not fit a signed int.
TEST_F(dialogs, loadermessageholdsatmost80characters)
{
    std::string text;
    std::string m81(81, 'x');
    // The answer to the error box is registered just before OK is clicked, so it is waiting when
    // the box appears. The third step then finds the dialog still open and cancels it.
    wt::expect(steps({ [&](HWND d) { enter(d, 102, m81.c_str()); },
        [&](HWND d) { answerbox(&text); wt::click(d, IDOK); },
        [&](HWND d) { EXPECT_TRUE(IsWindow(d)); wt::click(d, IDCANCEL); } }), "loader dialog");
    command(CM_EDITLOADER);
    EXPECT_EQ(text, "message is too long");
    EXPECT_FALSE(thedoc.modified());

    std::string m80(80, 'y');
    wt::expect(steps({ [&](HWND d) { enter(d, 102, m80.c_str()); },
        [&](HWND d) { enter(d, 107, "4294967295"); }, [](HWND d) { wt::click(d, IDOK); } }),
        "loader dialog");
    command(CM_EDITLOADER);
    EXPECT_EQ(std::string(thedoc.loader->message.text()), m80);
    EXPECT_EQ(thedoc.loader->freespace, 4294967295u);
}

// Each part of the package version is a 16-bit number: 0 to 65535 are packed
// two to a field, anything else is refused on its own edit and nothing is kept.
TEST_F(dialogs, packageversionpartsare16bitnumbers)
{
    struct row {
        const char* parts[4];
        int refused;        // the value is refused
        uint32_t v1, v2;
    } rows[] = {
        { { "1", "2", "3", "4" }, 0, 65538u, 196612u },
        { { "65535", "0", "32768", "65535" }, 0, 0xFFFF0000u, 0x8000FFFFu },
        { { "1", "2", "70000", "4" }, 1, 0, 0 },
        { { "65536", "0", "0", "0" }, 1, 0, 0 },
        { { "0", "-1", "0", "0" }, 1, 0, 0 },
        { { "0", "0", "0", "4294967295" }, 1, 0, 0 },
    };
    const int ids[4] = { 110, 102, 104, 105 };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.parts[0]) + "." + r.parts[1] + "." + r.parts[2] + "." + r.parts[3]);
        uint32_t before1 = thedoc.info->version1, before2 = thedoc.info->version2;
        std::string text;
        int open = 0;
        std::vector<step> s = { [&](HWND d) {
            for (int i = 0; i < 4; i++)
                enter(d, ids[i], r.parts[i]);
        } };
        if (r.refused) {
            s.push_back([&](HWND d) { answerbox(&text); wt::click(d, IDOK); });
            s.push_back([&](HWND d) {
                open = IsWindow(d);
                wt::click(d, IDCANCEL);
            });
        } else {
            s.push_back([](HWND d) { wt::click(d, IDOK); });
        }
        wt::expect(steps(s), "general information");
        command(CM_EDITGINFO);
        if (r.refused) {
            EXPECT_EQ(text, "Invalid data");
            EXPECT_TRUE(open);
            EXPECT_EQ(thedoc.info->version1, before1);
            EXPECT_EQ(thedoc.info->version2, before2);
        } else {
            EXPECT_EQ(thedoc.info->version1, r.v1);
            EXPECT_EQ(thedoc.info->version2, r.v2);
        }
    }
    // Shown again split into its four parts.
    std::string parts;
    wt::expect([&](HWND d, int) {
        parts = wt::itemtext(d, 110) + "." + wt::itemtext(d, 102) + "." + wt::itemtext(d, 104)
            + "." + wt::itemtext(d, 105);
        wt::click(d, IDCANCEL);
        return 0;
    }, "general information");
    command(CM_EDITGINFO);
    EXPECT_EQ(parts, "65535.0.32768.65535");
}

// The summary's date is a day of the calendar, typed with dashes; what a new
// project shows is such a date too, so OK takes it back as shown.
TEST_F(dialogs, summarydateisadayofitsmonth)
{
    struct row {
        const char* typed;
        int taken;
        int y, m, d;
    } rows[] = {
        { "2024-02-29", 1, 2024, 2, 29 }, { "1997-12-31", 1, 1997, 12, 31 },
        { "2000-2-29", 1, 2000, 2, 29 }, { "1997-2-30", 0, 0, 0, 0 },
        { "2023-02-29", 0, 0, 0, 0 }, { "1900-02-29", 0, 0, 0, 0 },
        { "2024-04-31", 0, 0, 0, 0 }, { "2024-13-01", 0, 0, 0, 0 },
        { "1997/2/3", 0, 0, 0, 0 },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        filetime before = thedoc.summary->date;
        std::string text;
        if (r.taken) {
            wt::expect(steps({ [&](HWND d) { enter(d, 103, r.typed); },
                [](HWND d) { wt::click(d, IDOK); } }), "summary");
        } else {
            wt::expect(steps({ [&](HWND d) { enter(d, 103, r.typed); },
                [&](HWND d) { answerbox(&text); wt::click(d, IDOK); },
                [](HWND d) { wt::click(d, IDCANCEL); } }), "summary");
        }
        command(CM_EDITSUMMARY);
        if (r.taken) {
            EXPECT_EQ(thedoc.summary->date.wYear, r.y);
            EXPECT_EQ(thedoc.summary->date.wMonth, r.m);
            EXPECT_EQ(thedoc.summary->date.wDay, r.d);
        } else {
            EXPECT_EQ(text, "Invalid date");
            EXPECT_EQ(thedoc.summary->date.compare(before), 0);
        }
    }

    // A new project: its date, typed again as shown, is accepted (a refusal
    // would be a box nobody expects).
    openfresh("other.inf");
    std::string shown;
    wt::expect(steps({ [&](HWND d) { shown = wt::itemtext(d, 103); enter(d, 103, shown.c_str()); },
        [](HWND d) { wt::click(d, IDOK); } }), "summary");
    command(CM_EDITSUMMARY);
    EXPECT_NE(shown.substr(0, 4), "0000");
    EXPECT_TRUE(thedoc.modified());
    EXPECT_GE(thedoc.summary->date.wYear, 1601);
}

// Clearing the box of the default language makes OK fail and keeps the dialog open; ticking it
// again lets the next OK through. Item 104 belongs to flags[3] and item 101 to flags[0], so both
// flags are 1 at the end.
TEST_F(dialogs, defaultlanguagemustbeticked)
{
    // A new project supports US English (item 104) and has it as default.
    ASSERT_EQ(thedoc.languages.deflang, 3);
    std::string text, finnish, listed;
    wt::expect(steps({ [&](HWND d) {
                           finnish = wt::itemtext(d, 113);
                           char buf[64] = "";
                           // Entry 11 of the drop-down list and the tick box 113 must name the
                           // same language, which ties the order of the list to the boxes.
                           SendDlgItemMessageA(d, 112, CB_GETLBTEXT, 11, (LPARAM)buf);
                           listed = buf;
                           wt::click(d, 104);
                       },
        [&](HWND d) { answerbox(&text); wt::click(d, IDOK); },
        [&](HWND d) { EXPECT_TRUE(IsWindow(d)); wt::click(d, 104); wt::click(d, 101); },
        [](HWND d) { wt::click(d, IDOK); } }), "languages");
    command(CM_EDITLANGUAGES);
    EXPECT_EQ(text, "Default language isn't supported");
    EXPECT_EQ(finnish, "Finnish");
    EXPECT_EQ(listed, "Finnish");
    EXPECT_EQ(thedoc.languages.flags[3], 1);
    EXPECT_EQ(thedoc.languages.flags[0], 1);
    EXPECT_EQ(thedoc.languages.deflang, 3);
    EXPECT_TRUE(thedoc.modified());
}

// The stored ui is the index in the drop-down list, so the order of the entries matters: choosing
// entry 2, "None", must give ui 2.
TEST_F(dialogs, uninstallerlistsitsinterfaces)
{
    std::string items;
    wt::expect(steps({ [&](HWND d) {
                           for (int i = 0; i < 3; i++) {
                               char buf[32] = "";
                               SendDlgItemMessageA(d, 101, CB_GETLBTEXT, (WPARAM)i, (LPARAM)buf);
                               items += std::string(i ? "|" : "") + buf;
                           }
                           choose(d, 101, 2);
                           enter(d, 102, "250");
                       },
        [](HWND d) { wt::click(d, IDOK); } }), "uninstaller");
    command(CM_EDITUNINST);
    EXPECT_EQ(items, "Simple|Advanced|None");
    EXPECT_EQ(thedoc.uninstaller->ui, 2);
    EXPECT_EQ(thedoc.uninstaller->mintime, 250u);
}

// The style dialog: the disk-type page comes and goes with the list.
TEST_F(dialogs, floppypagefollowsthedisktype)
{
    thedoc.build->current = 0;      // "Online Package", a hard-drive style
    bool before = true, shown = false, after = true;
    std::string cluster, drive;
    // Item 201 is part of the diskette page, so whether GetDlgItem finds it tells whether the page
    // is there. Each choice in list 105 is checked one step later, after the dialog has had a tick
    // to react.
    wt::expect(steps({ [&](HWND d) { before = GetDlgItem(d, 201) != 0; choose(d, 105, 1); },
        [&](HWND d) {
            shown = GetDlgItem(d, 202) != 0;
            cluster = wt::itemtext(d, 202);
            char buf[16] = "";
            // Entries count from 0, so "[-z-]" at 25 leaves room for all twenty-six letters and
            // not just the drives of the machine running the test.
            SendDlgItemMessageA(d, 201, CB_GETLBTEXT, 25, (LPARAM)buf);
            drive = buf;
            choose(d, 105, 0);
        },
        [&](HWND d) { after = GetDlgItem(d, 201) != 0; wt::click(d, IDOK); } }), "style");
    command(CM_STYLEEDIT);
    EXPECT_FALSE(before);
    EXPECT_TRUE(shown);
    EXPECT_EQ(cluster, "512");
    EXPECT_EQ(drive, "[-z-]");
    EXPECT_FALSE(after);
    // The type went from 0 to 1 and back, so OK must store 0. The style also keeps its place:
    // still index 0, and still two styles in all.
    EXPECT_EQ(thedoc.build->currentstyle()->disktype, 0);
    EXPECT_EQ(thedoc.build->current, 0);
    EXPECT_EQ(thedoc.build->styles.count(), 2);
}

// Each row enters one bad value and expects its error box, with the dialog still open behind it.
// Unlike the summary, this dialog does check the calendar: 1999-2-29 has a valid form but 1999 is
// no leap year. Every row ends in Cancel, so all of them start from the same unchanged style.
TEST_F(dialogs, stylechecksitsvalues)
{
    struct row {
        // 1 switches to a diskette style first, because items 202 and 203 need its page.
        int floppy;
        // The entry to choose in list 108, or 0 to leave the list as it is; the rows for the date
        // and time items use entry 2.
        int timemode;
        int item;
        const char* text;
        const char* error;
    } rows[] = {
        { 1, 0, 202, "-1", "Invalid data" },
        { 1, 0, 203, "x", "Invalid data" },
        { 0, 0, 101, "", "Invalid data" },
        { 0, 2, 301, "1999-2-29", "Invalid date" },
        { 0, 2, 301, "1999/2/3", "Invalid date" },
        { 0, 2, 302, "24:00:00", "Invalid time" },
    };
    thedoc.build->current = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::string text;
        // The choices are made a step before the text is entered, so that the page with the item
        // is up by then.
        wt::expect(steps({ [&](HWND d) {
                               if (r.floppy)
                                   choose(d, 105, 1);
                               if (r.timemode)
                                   choose(d, 108, r.timemode);
                           },
            [&](HWND d) { enter(d, r.item, r.text); },
            [&](HWND d) { answerbox(&text); wt::click(d, IDOK); },
            [&](HWND d) { EXPECT_TRUE(IsWindow(d)); wt::click(d, IDCANCEL); } }), "style");
        command(CM_STYLEEDIT);
        EXPECT_EQ(text, r.error);
        EXPECT_FALSE(thedoc.modified());
    }
}

// Changes fields on several parts of the dialog in one go and checks that OK stores them all in
// the style at the same index, leaving the other style alone.
TEST_F(dialogs, styleeditstoresthecopy)
{
    thedoc.build->current = 1;      // "Diskette Package"
    bstl* old = thedoc.build->currentstyle();
    ASSERT_EQ(old->disktype, 1);
    wt::expect(steps({ [](HWND d) { enter(d, 101, "Renamed"); enter(d, 202, "1024"); },
        [](HWND d) { choose(d, 201, 2); choose(d, 108, 2); },
        [](HWND d) { enter(d, 301, "2000-2-29"); enter(d, 302, "23:59:58"); },
        [](HWND d) { wt::click(d, IDOK); } }), "style");
    command(CM_STYLEEDIT);
    // The style is fetched again after OK and not read through old, which need not be the stored
    // object any more.
    bstl* b = thedoc.build->currentstyle();
    ASSERT_TRUE(b != nullptr);
    EXPECT_EQ(thedoc.build->current, 1);
    EXPECT_STREQ(b->name.text(), "Renamed");
    EXPECT_EQ(b->clustersize, 1024);
    EXPECT_EQ(b->floppy, 2);
    EXPECT_EQ(b->timemode, 2);
    EXPECT_EQ(b->explicittime.wYear, 2000);
    EXPECT_EQ(b->explicittime.wDay, 29);
    EXPECT_EQ(b->explicittime.wSecond, 58);
    EXPECT_EQ(b->locations.count(), 0);
    EXPECT_STREQ(thedoc.build->style(0)->name.text(), "Online Package");
}

// Each click on item 106 appends a disk. The first gets the default texts; the second takes its
// description from the disk before it, so it also reads "Installation Disk 1" and is not numbered
// 2.
TEST_F(dialogs, diskdescriptionsappendfromthelast)
{
    thedoc.build->current = 1;
    ASSERT_EQ(thedoc.build->currentstyle()->disks.count(), 0);
    std::string first, label, second, error;
    wt::expect(steps({ [&](HWND d) { wt::click(d, 106); },
        [&](HWND d) {
            first = wt::itemtext(d, 102);
            label = wt::itemtext(d, 103);
            wt::click(d, 106);
        },
        [&](HWND d) {
            second = wt::itemtext(d, 102);
            // This label has twelve characters and is refused, while the eleven of the next step
            // pass, so the limit lies at eleven. The dialog stays open after the error, which lets
            // that step correct the same item.
            enter(d, 103, "TWELVECHARSX");
            answerbox(&error);
            wt::click(d, IDOK);
        },
        [](HWND d) { enter(d, 103, "ELEVENCHARS"); },
        [](HWND d) { wt::click(d, IDOK); } }), "disk descriptions");
    command(CM_STYLEDISKS);
    EXPECT_EQ(first, "Installation Disk 1");
    EXPECT_EQ(label, "DISK01");
    EXPECT_EQ(second, "Installation Disk 1");
    EXPECT_EQ(error, "Invalid data");
    ddlist& l = thedoc.build->currentstyle()->disks;
    // Two clicks made two disks; the refused OK neither added nor dropped one.
    ASSERT_EQ(l.count(), 2);
    EXPECT_STREQ(l.nodeat(0)->label.text(), "DISK01");
    EXPECT_STREQ(l.nodeat(1)->label.text(), "ELEVENCHARS");
    EXPECT_STREQ(l.nodeat(1)->description.text(), "Installation Disk 1");
}

TEST_F(dialogs, locationviewshowsoneline)
{
    bstl* b = thedoc.build->currentstyle();
    // The locations are brought up to date before the dialog opens, so that n and the lines in the
    // list come from the same state of the style.
    ASSERT_TRUE(thedoc.build->updatelocations(thedoc, 1));
    int n = b->locations.count();
    int lines = -1;
    std::string local, enabledbefore;
    bool disabled = false;
    wt::expect(steps({ [&](HWND d) {
                           lines = (int)SendDlgItemMessageA(d, 101, LB_GETCOUNT, 0, 0);
                           // Item 102 has to be disabled while no line is selected, so this is
                           // read before the selection below.
                           disabled = !IsWindowEnabled(GetDlgItem(d, 102));
                           if (lines > 0) {
                               SendDlgItemMessageA(d, 101, LB_SETCURSEL, 0, 0);
                               // LB_SETCURSEL does not notify the parent, so the dialog learns of
                               // the selection only through this message. With an empty list there
                               // is nothing to select, and the text is not compared later either.
                               SendMessageA(d, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE),
                                   (LPARAM)GetDlgItem(d, 101));
                           }
                       },
        [&](HWND d) { local = wt::itemtext(d, 102); wt::click(d, 104); wt::click(d, IDOK); } }),
        "locations");
    int before = edits();
    command(CM_LOCVIEW);
    EXPECT_EQ(lines, n);
    EXPECT_TRUE(disabled);
    if (n > 0) {
        EXPECT_EQ(local, b->locations.first()->file()->localtext());
    }
    // Neither the click on item 104 nor OK may count as an edit, because this dialog only shows
    // the list.
    EXPECT_EQ(edits(), before);
}

// Each dialog's Help button asks help for the dialog, which names its context.
TEST_F(dialogs, helpbuttonsnametheircontexts)
{
    // The command that opens the dialog, the item number of its Help button, which differs between
    // dialogs, and the context number the help call must carry.
    struct row {
        int cmd, button, context;
    } rows[] = {
        { CM_EDITSUMMARY, 114, 4 }, { CM_EDITGINFO, 114, 6 }, { CM_EDITLANGUAGES, 120, 10 },
        { CM_EDITLOADER, 105, 9 }, { CM_EDITUNINST, 103, 12 }, { CM_STYLEEDIT, 112, 2 },
        { CM_STYLEDISKS, 108, 18 }, { CM_LOCVIEW, 114, 30 },
    };
    // With a help file beside the program the calls go to help (recorded).
    ASSERT_TRUE(ts::writefile(path("quarn.hlp"), "help"));
    for (const row& r : rows) {
        SCOPED_TRACE(r.cmd);
        // The recorded calls pile up in one list, so it is emptied for each row; exactly one call
        // must be there afterwards.
        wt::helpcalls().clear();
        // Help leaves the dialog open, so a second step has to cancel it before the command can
        // return.
        wt::expect(steps({ [&](HWND d) { wt::click(d, r.button); },
            [](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); } }), "dialog");
        command(r.cmd);
        ASSERT_EQ(wt::helpcalls().size(), 1u);
        EXPECT_EQ(wt::helpcalls()[0].data, (ULONG_PTR)r.context);
    }
}

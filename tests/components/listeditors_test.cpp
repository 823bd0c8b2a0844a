// The auxiliary-file, user-dialog and control editors: the defaults of a
// new entry, copies of the model, the nested controls editor's Cancel, the
// defaults of each control type and the variables the controls declare.
#include "edfix.h"
#include "appres.h"
#include "event.h"
#include "zqdoc.h"
#include "../../window/resource.h"

#include <string>
#include <vector>

namespace {

// Each test queues its dialog steps with wt::expect before it sends the menu command. command()
// goes through SendMessageA and returns only once the command is handled, so the dialog runs
// inside that call and steps queued afterwards would come too late. For the same reason the
// results can be checked on the next line.
class listeditors : public editorfixture {
protected:
    // Looked up afresh at each call, so that a test reads the document as it stands after a
    // command and not through a pointer taken before it.
    udnode* dialog(int i) { return thedoc.dialogs.nodeat(i); }
    // One user dialog holding one control of the given type.
    ucnode* onecontrol(int type)
    {
        // Clearing first leaves one dialog with one control however often this is called, which
        // the row loop of the type test depends on.
        thedoc.dialogs.clear();
        udnode* d = new udnode;
        ucnode* c = new ucnode;
        // The type brings its defaults with it: type 3 gives the three choice lines that the
        // insert test later looks for in the copy.
        c->settype(type);
        d->controls.append(c);
        thedoc.dialogs.append(d);
        return c;
    }
};

// Keeps the reported names in order and apart by kind, so that comparing whole vectors catches a
// missing name, an extra one and one reported under the wrong kind.
class vars : public varcollector {
public:
    void declareint(const char* n) override { ints.push_back(n); }
    void declaretext(const char* n) override { texts.push_back(n); }
    std::vector<std::string> ints, texts;
};

}

TEST_F(listeditors, appendinanemptyauxiliarylistmakesthedefaults)
{
    ASSERT_EQ(thedoc.auxfiles.count(), 0);
    // IsWindowEnabled is expected to give 0 here, so starting at -1 keeps a step that never ran
    // from passing for a disabled button.
    int browse = -1;
    wt::expect(steps({ [&](HWND d) {
            // Read before the click on 106, because that click appends the entry and the list is
            // then no longer empty.
            browse = IsWindowEnabled(GetDlgItem(d, 109));
            wt::click(d, 106);
        },
        [](HWND d) { wt::click(d, IDOK); } }), "Auxiliary Files");
    int before = edits();
    command(CM_EDITAUXFILES);
    EXPECT_EQ(browse, 0);
    // The append inside the dialog adds no count of its own: the session closed with OK is one
    // edit.
    EXPECT_EQ(edits(), before + 1);
    ASSERT_EQ(thedoc.auxfiles.count(), 1);
    afnode* a = thedoc.auxfiles.first();
    EXPECT_STREQ(a->source.get(), "c:\\filename.exe");
    EXPECT_STREQ(a->target.get(), "filename.exe");
    EXPECT_EQ(a->compress, 1);
}

TEST_F(listeditors, anemptyauxiliarynameisrefused)
{
    // Put into the list directly and not through the editor, so the document still counts as
    // unmodified, which the last check relies on.
    thedoc.auxfiles.append(new afnode);
    std::string text;
    bool open = false;
    // The answer to the message box is arranged before the click on OK, since that click does not
    // return while the box is up. Whether the editor survived the refusal has to be asked in a
    // further step, because after the command the dialog is gone either way.
    wt::expect(steps({ [](HWND d) { pick(d, 0); enter(d, 103, ""); },
        [&](HWND d) { answerbox(&text); wt::click(d, IDOK); },
        [&](HWND d) { open = IsWindow(d); wt::click(d, IDCANCEL); } }), "Auxiliary Files");
    command(CM_EDITAUXFILES);
    EXPECT_EQ(text, "Invalid data");
    EXPECT_TRUE(open);
    EXPECT_STREQ(thedoc.auxfiles.first()->target.get(), "filename.exe");
    EXPECT_FALSE(thedoc.modified());
}

TEST_F(listeditors, insertcopiesthedialogwithitscontrols)
{
    onecontrol(3);
    dialog(0)->name.set("Ask");
    dialog(0)->cx = 321;
    // Insert works from the selected line, so the pick has to come before the click on 105.
    wt::expect(steps({ [](HWND d) { pick(d, 0); wt::click(d, 105); },
        [](HWND d) { wt::click(d, IDOK); } }), "User Dialogs");
    command(CM_EDITDIALOGS);
    ASSERT_EQ(thedoc.dialogs.count(), 2);
    udnode* a = dialog(0);
    udnode* b = dialog(1);
    EXPECT_STREQ(a->name.text(), "Ask");
    EXPECT_EQ(a->cx, 321);
    ASSERT_EQ(a->controls.count(), 1);
    ASSERT_EQ(b->controls.count(), 1);
    // Equal contents would not be enough: a control node shared by both dialogs would belong to
    // two lists, and a change in one dialog would show in the other.
    EXPECT_NE(a->controls.first(), b->controls.first());
    EXPECT_EQ(a->controls.first()->type, 3);
    EXPECT_STREQ(a->controls.first()->strings.text(), "Choice1\r\nChoice2\r\nChoice3");
}

TEST_F(listeditors, controlseditorcancelkeepsitsdeletionuntiltheouterone)
{
    onecontrol(0);
    onecontrol(0);
    dialog(0)->controls.append(new ucnode);
    ASSERT_EQ(dialog(0)->controls.count(), 2);
    int inside = -1, after = -1;
    // Delete in the controls editor, Cancel there, then look at the copy.
    auto controls = [&](bool outerok) {
        // The steps of the inner editor are queued from within an outer step, just ahead of the
        // click on 110 that opens it. The inner editor is opened twice: the first time it deletes
        // a line and cancels, the second time it only counts the lines that the outer editor's
        // copy still holds.
        wt::expect(steps({ [](HWND d) { pick(d, 0); },
            [&](HWND d) {
                wt::expect(steps({ [](HWND c) { pick(c, 0); wt::click(c, 107); },
                    [&](HWND c) {
                        inside = (int)SendDlgItemMessageA(c, 101, LB_GETCOUNT, 0, 0);
                        wt::click(c, IDCANCEL);
                    } }), "Edit Controls");
                wt::click(d, 110);
            },
            [&](HWND d) {
                // What the copy holds now, as the controls editor shows it again.
                wt::expect(steps({ [&](HWND c) {
                    after = (int)SendDlgItemMessageA(c, 101, LB_GETCOUNT, 0, 0);
                    wt::click(c, IDCANCEL);
                } }), "Edit Controls");
                wt::click(d, 110);
            },
            [outerok](HWND d) { wt::click(d, outerok ? IDOK : IDCANCEL); } }), "User Dialogs");
        command(CM_EDITDIALOGS);
    };
    controls(false);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(after, 1);                            // the copy kept the deletion
    EXPECT_EQ(dialog(0)->controls.count(), 2);      // the document never changed
    EXPECT_FALSE(thedoc.modified());
    // The first pass left both controls in the document, so this one starts from 2 again and its
    // single deletion gives 1, not 0.
    controls(true);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(dialog(0)->controls.count(), 1);      // kept through the inner Cancel
}

// The type the control starts with, the type chosen in the editor, and the text and strings
// expected in the document after both editors close with OK.
struct typerow {
    int from, to;
    const char* text;
    const char* strings;
    bool page;          // a page shows in the frame
};

TEST_F(listeditors, achangeoftypesetsthattypesdefaults)
{
    const char* three = "Choice1\r\nChoice2\r\nChoice3";
    // No row types a text, so the expected one is either the new type's default or what the
    // starting type brought along: 0 to 5 ends with "OK", while 2 to 1 still has the "x" of type
    // 2.
    const typerow rows[] = {
        { 0, 3, "x", three, true },         // Static to Combo
        { 3, 0, "", three, true },          // back: the text goes, the strings stay
        { 0, 2, "x", "", true },
        { 0, 5, "OK", "", true },
        { 2, 1, "x", "", true },            // Bitmap, Help Button, Editor keep the text
        { 2, 4, "x", "", false },
        { 2, 6, "x", "", true },
    };
    for (const typerow& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " to " + std::to_string(r.to));
        ucnode* c = onecontrol(r.from);
        std::string line;
        bool shows = false;
        wt::expect(steps({ [](HWND d) { pick(d, 0); },
            [&](HWND d) {
                wt::expect(steps({ [](HWND c) { pick(c, 0); },
                    [&](HWND c) {
                        choose(c, 102, r.to);
                        // LB_GETTEXT takes no buffer size, so the buffer must be longer than any
                        // line; the longest type name, "Exit Button", needs 12 bytes with its
                        // terminator.
                        char buf[64] = "";
                        SendDlgItemMessageA(c, 101, LB_GETTEXT, 0, (LPARAM)buf);
                        line = buf;
                        // The items of the pages that hold a value.
                        for (int id : { 201, 301, 401, 701 })
                            if (GetDlgItem(c, id) && IsWindowVisible(GetDlgItem(c, id)))
                                shows = true;
                        wt::click(c, IDOK);
                    } }), "Edit Controls");
                wt::click(d, 110);
            },
            [](HWND d) { wt::click(d, IDOK); } }), "User Dialogs");
        command(CM_EDITDIALOGS);
        // Read from the document again, because the pointer taken before the command may no longer
        // be the entry that OK left there.
        c = dialog(0)->controls.first();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, r.to);
        EXPECT_STREQ(c->text.text(), r.text);
        EXPECT_STREQ(c->strings.text(), r.strings);
        EXPECT_EQ(shows, r.page);
        // Indexed by the type number, so the order must follow the types from 0 to 6. The line was
        // read before OK, which shows that the list follows the change at once.
        static const char* names[] = { "Static", "Bitmap", "Edit", "Combo", "Help Button",
            "Exit Button", "Editor" };
        EXPECT_EQ(line, names[r.to]);
    }
}

// A type change commits the position first; the page's own values give way
// to the new type's defaults.
TEST_F(listeditors, abadpositionkeepsthetype)
{
    onecontrol(2);
    std::string text;
    int type = -1;
    wt::expect(steps({ [](HWND d) { pick(d, 0); },
        [&](HWND d) {
            wt::expect(steps({ [](HWND c) { pick(c, 0); enter(c, 104, "abc"); },
                [&](HWND c) {
                    // Choosing a type commits the position, and the bad "abc" brings up the
                    // message box inside choose, so its answer must be waiting already.
                    answerbox(&text);
                    choose(c, 102, 0);
                },
                [&](HWND c) {
                    type = (int)SendDlgItemMessageA(c, 102, CB_GETCURSEL, 0, 0);
                    wt::click(c, IDCANCEL);
                } }), "Edit Controls");
            wt::click(d, 110);
        },
        [](HWND d) { wt::click(d, IDCANCEL); } }), "User Dialogs");
    command(CM_EDITDIALOGS);
    EXPECT_EQ(text, "Invalid data");
    // choose had set the combo to 0, so a 2 here means the editor put the selection back after the
    // refusal.
    EXPECT_EQ(type, 2);
}

TEST_F(listeditors, editandcombovariablesreachthevariablereport)
{
    onecontrol(0);
    wt::expect(steps({ [](HWND d) { pick(d, 0); },
        [&](HWND d) {
            // Each click on 106 appends a control, and the steps after it work on that new one: 1
            // control at the start and 2 clicks make the 3 counted below.
            wt::expect(steps({ [](HWND c) { pick(c, 0); choose(c, 102, 2); },
                [](HWND c) { enter(c, 401, "name"); },
                [](HWND c) { wt::click(c, 106); },
                [](HWND c) { choose(c, 102, 3); },
                [](HWND c) { enter(c, 201, "choice"); },
                [](HWND c) { wt::click(c, 106); },
                [](HWND c) { choose(c, 102, 0); },
                [](HWND c) { enter(c, 201, "label"); },
                [](HWND c) { wt::click(c, IDOK); } }), "Edit Controls");
            wt::click(d, 110);
        },
        [](HWND d) { wt::click(d, IDOK); } }), "User Dialogs");
    command(CM_EDITDIALOGS);
    ASSERT_EQ(dialog(0)->controls.count(), 3);
    vars v;
    thedoc.dialogs.declarevars(&v);
    // The type 2 name arrives as a text and the type 3 name as an int. The "label" given to the
    // type 0 control must appear in neither vector.
    EXPECT_EQ(v.texts, std::vector<std::string>{ "name" });
    EXPECT_EQ(v.ints, std::vector<std::string>{ "choice" });
}

// The list-edit dialog base on a small derived dialog run modal: deleting,
// inserting and appending, refusals that keep the selection, the Insert and
// Delete keys, dragged lines, and the line shown for the current record.
#include "ctlhost.h"
#include "ctlres.h"
#include "editxs.h"
#include "helpsys.h"
#include "resource.h"
#include "testsupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct item {
    dstring name;
    int number;
};

// The records behind the dialog and the hooks the base calls on them. clearform and the hooks that
// change recs also write to log, so a test can check which calls came, with which line numbers and
// in what order, besides the outcome.
class lines : public editxs {
public:
    explicit lines(std::vector<std::string> names = {})
    {
        for (auto& n : names)
            recs.emplace_back(new item{ n.c_str(), 1 });
    }

    void init() override
    {
        listid = ide_list;
        deleteid = ide_delete;
        insertid = ide_insert;
        appendid = ide_append;
        helpid = ide_help;
        davalid* text = new davalid;
        // An empty name falls below the minimum of 1, so the field refuses it with its own
        // "Invalid data" and not with validaterecord's message.
        text->textlen("", 1, 20);
        ename.bind(wnd, ide_name, text);
        davalid* number = new davalid;
        // The range lets through the 0 that insertfirst gives a new record and stops the 100 typed
        // in arefusalkeepstheselection.
        number->intrange("", 0, 99);
        enumber.bind(wnd, ide_number, number);
        form.add(&ename);
        form.add(&enumber);
    }
    void filllist() override
    {
        // Lines go in by the order of recs, so line i of the box stands for recs[i]. The other
        // hooks index recs directly by line number and depend on this.
        for (auto& r : recs)
            SendMessageA(list.wnd, LB_ADDSTRING, 0, (LPARAM)r->name.text());
    }
    void linetext(int i, dstring* t) override { t->assign(recs[i]->name); }
    int linechanges() override { return 1; }
    int validaterecord() override
    {
        // This reads the record, not the edit control, so what was typed must already be stored in
        // recs[current] when the base calls here. Typing "bad" and picking another line shows it:
        // the refusal comes from the stored name.
        if (!recs[current]->name.equals("bad"))
            return 1;
        errorbox("A bad name");
        return 0;
    }
    void clearform() override { log.push_back("clearform"); }
    void bindrecord() override
    {
        // The fields get the addresses of members inside the current item, so they must be bound
        // anew whenever current comes to mean another item.
        ename.binddstr(&recs[current]->name);
        enumber.bindint(&recs[current]->number);
    }
    void deleterecord(int i) override
    {
        log.push_back("delete " + std::to_string(i));
        recs.erase(recs.begin() + i);
    }
    void insertfirst(int i) override
    {
        // Used when there is no record to copy from: appending to an empty list logs "insertfirst
        // 0", and the next append goes to insertrecord.
        log.push_back("insertfirst " + std::to_string(i));
        recs.emplace(recs.begin() + i, new item{ "first", 0 });
    }
    void insertrecord(int i, int model) override
    {
        log.push_back("insert " + std::to_string(i) + " from " + std::to_string(model));
        // model is a line number from before the insertion, so the item is looked up first. In
        // "insert 1 from 1" the copy takes place 1 and the model moves down to 2.
        item* m = recs[model].get();
        recs.emplace(recs.begin() + i, new item{ m->name, m->number });
    }
    void moverecord(int from, int to) override
    {
        log.push_back("move " + std::to_string(from) + " " + std::to_string(to));
        // The pointer is taken out before the erase, which then destroys only an empty one. The
        // item itself stays where it is in memory, so fields bound to it still point at it.
        std::unique_ptr<item> r = std::move(recs[from]);
        recs.erase(recs.begin() + from);
        // to is counted with the line still in its old place, so a move down is one less after the
        // erase. Moving 0 to 3 in "a b c d" leaves "b c d", and inserting at 2 gives "b c a d".
        recs.emplace(recs.begin() + (to > from ? to - 1 : to), std::move(r));
    }
    void copyrecord(int from, int to) override
    {
        log.push_back("copy " + std::to_string(from) + " " + std::to_string(to));
        item* m = recs[from].get();
        // Nothing is removed here, so to needs no correction: copying 0 to 2 in "b c d" gives "b c
        // b d".
        recs.emplace(recs.begin() + to, new item{ m->name, m->number });
    }
    int helpcontext() override { return 42; }

    std::string names() const
    {
        std::string s;
        for (auto& r : recs)
            s += (s.empty() ? "" : " ") + std::string(r->name.text());
        return s;
    }

    // Reads the box itself, where names reads the records; comparing both shows whether they still
    // agree. LB_GETTEXT takes no buffer size, so buf has to be longer than the longest line, and
    // names are held to 20 characters.
    std::string lbtexts() const
    {
        std::string s;
        int n = list.count();
        for (int i = 0; i < n; i++) {
            char buf[64] = "";
            SendMessageA(list.wnd, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
            s += (i ? " " : "") + std::string(buf);
        }
        return s;
    }

    // Held by pointer so that inserting or erasing shifts only the pointers. The addresses given
    // out in bindrecord stay good until that very item is deleted.
    std::vector<std::unique_ptr<item>> recs;
    daedit ename, enumber;
    std::vector<std::string> log;
};

typedef std::function<void(HWND)> step;

// One step on each tick of the harness, in order.
wt::answer steps(std::vector<step> s)
{
    // The returned answer is called long after steps has returned, so the list is shared with the
    // lambda and lives as long as it does.
    auto all = std::make_shared<std::vector<step>>(std::move(s));
    return [all](HWND dlg, int i) {
        (*all)[(size_t)i](dlg);
        // 1 asks for another tick, 0 ends the sequence. With two steps, i = 0 gives 1 and i = 1
        // gives 0, so the index never runs past the end.
        return i + 1 < (int)all->size() ? 1 : 0;
    };
}

// What the user does.
void pick(HWND dlg, int line)
{
    HWND l = GetDlgItem(dlg, ide_list);
    SendMessageA(l, LB_SETCURSEL, (WPARAM)line, 0);
    // LB_SETCURSEL does not notify the parent, unlike a real click, so the notification is sent by
    // hand. The box already shows the new line by then, and a refusal has to put the old one back.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(ide_list, LBN_SELCHANGE), (LPARAM)l);
}

void type(HWND dlg, int id, const char* text)
{
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, EN_SETFOCUS), (LPARAM)GetDlgItem(dlg, id));
    SetWindowTextA(GetDlgItem(dlg, id), text);
}

int cursel(HWND dlg)
{
    return (int)SendMessageA(GetDlgItem(dlg, ide_list), LB_GETCURSEL, 0, 0);
}

bool enabled(HWND dlg, int id)
{
    return IsWindowEnabled(GetDlgItem(dlg, id)) != 0;
}

const step ok = [](HWND dlg) { wt::click(dlg, IDOK); };

typedef ctlfixture listedit;

}

TEST_F(listedit, deletingthelastandtheonlyline)
{
    lines l({ "a", "b", "c" });
    wt::expect(steps({
        [&](HWND dlg) {
            EXPECT_EQ(l.current, -1);
            EXPECT_FALSE(enabled(dlg, ide_delete));
            EXPECT_FALSE(enabled(dlg, ide_name));
            pick(dlg, 2);
            EXPECT_EQ(wt::itemtext(dlg, ide_name), "c");
            wt::click(dlg, ide_delete);
            // The line before the last becomes current.
            EXPECT_EQ(l.current, 1);
            EXPECT_EQ(cursel(dlg), 1);
            EXPECT_EQ(wt::itemtext(dlg, ide_name), "b");
            pick(dlg, 0);
            wt::click(dlg, ide_delete);
            // The index stays 0 but now means "b", which moved up into the place of the deleted
            // "a".
            EXPECT_EQ(l.current, 0);
            EXPECT_EQ(wt::itemtext(dlg, ide_name), "b");
            wt::click(dlg, ide_delete);
            // None left: no record, the form cleared and disabled.
            EXPECT_EQ(l.current, -1);
            EXPECT_EQ(wt::itemtext(dlg, ide_name), "");
            EXPECT_FALSE(enabled(dlg, ide_name));
            EXPECT_FALSE(enabled(dlg, ide_delete));
        },
        ok,
    }), "list editor");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 0);
    EXPECT_EQ(l.names(), "");
    // The numbers are places at the time of each call, hence "delete 0" twice. The first clearform
    // comes from opening with no current line, the last from deleting the only one left.
    EXPECT_EQ(l.log, (std::vector<std::string>{ "clearform", "delete 2", "delete 0", "delete 0",
        "clearform" }));
}

TEST_F(listedit, appendmakesthefirstrecordandthenfromthelast)
{
    lines l;
    wt::expect(steps({
        [&](HWND dlg) {
            wt::click(dlg, ide_append);
            EXPECT_EQ(l.current, 0);
            EXPECT_EQ(l.lbtexts(), "first");
            EXPECT_TRUE(enabled(dlg, ide_name));
            EXPECT_EQ(wt::itemtext(dlg, ide_name), "first");
            type(dlg, ide_name, "one");
            // Nothing stores "one" explicitly: appending must first commit the form, or the new
            // record would be a copy of "first".
            wt::click(dlg, ide_append);
            EXPECT_EQ(l.current, 1);
            EXPECT_EQ(l.lbtexts(), "one one");
            wt::click(dlg, ide_insert);
        },
        ok,
    }), "list editor");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 0);
    EXPECT_EQ(l.log, (std::vector<std::string>{ "clearform", "insertfirst 0", "insert 1 from 0",
        "insert 1 from 1" }));
    EXPECT_EQ(l.names(), "one one one");
}

TEST_F(listedit, arefusalkeepstheselection)
{
    lines l({ "a", "b" });
    wt::expect(steps({
        [&](HWND dlg) {
            pick(dlg, 0);
            type(dlg, ide_name, "");
            pick(dlg, 1);       // refused by the field: "Invalid data"
            EXPECT_EQ(cursel(dlg), 0);
            EXPECT_EQ(l.current, 0);
            type(dlg, ide_name, "bad");
            pick(dlg, 1);       // refused by the record
            EXPECT_EQ(cursel(dlg), 0);
            type(dlg, ide_name, "good");
            pick(dlg, 1);
            EXPECT_EQ(l.current, 1);
            EXPECT_EQ(l.lbtexts(), "good b");
            type(dlg, ide_number, "100");
        },
        ok,             // refused: the dialog stays
        [&](HWND dlg) { wt::click(dlg, IDCANCEL); },
    }), "list editor");
    wt::snap field, record, onok;
    // The boxes are expected in the order the refusals happen: the empty name, the name "bad",
    // then the number 100 on OK.
    wt::expect(wt::look(&field, wt::clickid(idc_msgbutton)), "field error");
    wt::expect(wt::look(&record, wt::clickid(idc_msgbutton)), "record error");
    wt::expect(wt::look(&onok, wt::clickid(idc_msgbutton)), "error on OK");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 1);
    ASSERT_TRUE(field.find(idc_msgtext) && record.find(idc_msgtext) && onok.find(idc_msgtext));
    EXPECT_EQ(field.find(idc_msgtext)->text, "Invalid data");
    EXPECT_EQ(record.find(idc_msgtext)->text, "A bad name");
    EXPECT_EQ(onok.find(idc_msgtext)->text, "Invalid data");
    // The refused 100 never reached the record, which keeps the 1 given by the constructor.
    EXPECT_EQ(l.recs[1]->number, 1);
}

// The new line takes the current line's place; the form then edits the new
// record, not the one that moved down.
TEST_F(listedit, insertandeletekeysinthelist)
{
    lines l({ "a", "b", "c" });
    wt::expect(steps({
        [&](HWND dlg) {
            pick(dlg, 1);
            wt::key(GetDlgItem(dlg, ide_list), VK_INSERT);
        },
        [&](HWND dlg) {
            EXPECT_EQ(l.lbtexts(), "a b b c");
            EXPECT_EQ(l.current, 1);
            type(dlg, ide_name, "new");
            // Typed letters do not move the selection.
            PostMessageA(GetDlgItem(dlg, ide_list), WM_CHAR, 'c', 0);
        },
        [&](HWND dlg) {
            // The posted WM_CHAR is handled only once the previous step has returned to the
            // message loop, so its effect is checked here. A list box would by default jump to the
            // line starting with "c".
            EXPECT_EQ(cursel(dlg), 1);
            pick(dlg, 3);
            wt::key(GetDlgItem(dlg, ide_list), VK_DELETE);
        },
        ok,
    }), "list editor");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 0);
    EXPECT_EQ(l.names(), "a new b");
    EXPECT_EQ(l.lbtexts(), "");     // the dialog is gone
}

// After a drag the current record is wherever its line went, or the copy.
TEST_F(listedit, draggedlinesstaythecurrentrecord)
{
    lines l({ "a", "b", "c", "d" });
    int h = 0;
    wt::expect(steps({
        [&](HWND dlg) {
            // Drop points are given in pixels: n * h + 1 lies just below the top edge of line n
            // while the box is not scrolled.
            h = (int)SendMessageA(GetDlgItem(dlg, ide_list), LB_GETITEMHEIGHT, 0, 0);
            pick(dlg, 0);
            EXPECT_EQ(l.drag.drop(5, 3 * h + 1), 1);
            EXPECT_EQ(l.lbtexts(), "b c a d");
            EXPECT_EQ(l.names(), "b c a d");
            EXPECT_EQ(l.current, 2);
            wt::click(dlg, ide_delete);
            EXPECT_EQ(l.names(), "b c d");
            pick(dlg, 0);
            BYTE keys[256];
            GetKeyboardState(keys);
            // The high bit marks a key as down in this thread's key state, which makes the drop a
            // copy. It is cleared right after, so that the later steps do not run with Ctrl held.
            keys[VK_CONTROL] = 0x80;
            SetKeyboardState(keys);
            EXPECT_EQ(l.drag.drop(5, 2 * h + 1), 1);
            keys[VK_CONTROL] = 0;
            SetKeyboardState(keys);
            EXPECT_EQ(l.lbtexts(), "b c b d");
            EXPECT_EQ(l.current, 2);
            type(dlg, ide_name, "copy");
        },
        ok,
    }), "list editor");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 0);
    EXPECT_EQ(l.names(), "b c copy d");
    EXPECT_EQ(l.log, (std::vector<std::string>{ "clearform", "move 0 3", "delete 2", "copy 0 2" }));
}

TEST_F(listedit, thecommittedlinekeepsthescrollposition)
{
    std::vector<std::string> many;
    for (int i = 0; i < 20; i++)
        many.push_back("r" + std::to_string(i));
    lines l(many);
    wt::expect(steps({
        [&](HWND dlg) {
            HWND list = GetDlgItem(dlg, ide_list);
            SendMessageA(list, LB_SETTOPINDEX, 5, 0);
            pick(dlg, 7);
            type(dlg, ide_name, "renamed");
            pick(dlg, 8);
            char buf[32] = "";
            SendMessageA(list, LB_GETTEXT, 7, (LPARAM)buf);
            EXPECT_STREQ(buf, "renamed");
            EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 5);
            EXPECT_EQ(cursel(dlg), 8);
        },
        ok,
    }), "list editor");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 0);
    EXPECT_STREQ(l.recs[7]->name.text(), "renamed");
}

TEST_F(listedit, helpcontextandhelpbutton)
{
    ts::tempdir dir;
    ASSERT_TRUE(ts::writefile(dir.file("quarn.hlp"), "help"));
    apphelp.init(0, stcpath(dir.file("quarn.hlp").c_str()), 0, 0);
    lines l({ "a" });
    LRESULT context = 0;
    wt::expect(steps({
        [&](HWND dlg) {
            // Sent, not posted, because the return value is the answer. Asking must not open help
            // by itself: the single call checked below belongs to the button.
            context = SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(helpquery, 0), 0);
            wt::click(dlg, ide_help);
        },
        ok,
    }), "list editor");
    EXPECT_EQ(l.run("CTLLISTEDIT"), 0);
    EXPECT_EQ(context, 42);
    ASSERT_EQ(wt::helpcalls().size(), 1u);
    EXPECT_EQ(wt::helpcalls()[0].command, (UINT)HELP_CONTEXT);
    EXPECT_EQ(wt::helpcalls()[0].data, 42u);
}

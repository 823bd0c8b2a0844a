// The pages in the Events editor: required texts of the generic pages,
// merged pages for several events, switched sub-pages and the registry
// value pages, the tabbed page's commit on a change of tab, the change of
// kind and the kind combo.
#include "evhost.h"
#include "evexec.h"
#include "evff.h"
#include "evfile.h"
#include "evkind.h"
#include "evsetreg.h"
#include "helpsys.h"
#include "failnew.h"

#include <algorithm>

namespace {

event* make(int type) { return findevkind(type)->create(); }

// A temporary T is asked for its kind, and the registry then creates the event. The cast holds
// only if the kind registered under that number creates a T.
template<class T> T* make() { return static_cast<T*>(make(T().typeid_())); }

// For the kinds whose event is an ev1ss, holding one text; with another kind the cast would be
// wrong.
ev1ss* one(int type, const char* t)
{
    ev1ss* e = static_cast<ev1ss*>(make(type));
    e->text().set(t);
    return e;
}

// The generic pages, their items and which texts must not be empty.
struct maskrow {
    int type;
    const char* tpl;
    int items;          // 1 or 2
    // Bit 0 stands for item 101 and bit 1 for item 102; a set bit means that the item must not be
    // empty. Kind 48 with mask 2 may leave 101 empty but not 102, and kind 17 with mask 0 may
    // leave both empty.
    int mask;
};

const maskrow masks[] = {
    { 14, "DLGEVVAR", 1, 1 }, { 15, "DLGEVVAR", 1, 1 }, { 16, "DLGEVVAR", 1, 1 },
    { 18, "DLGEVVAR", 1, 1 }, { 30, "DLGEVVAR", 1, 1 }, { 31, "DLGEVVAR", 1, 1 },
    { 32, "DLGEVVAR", 1, 1 }, { 46, "DLGEVVAR", 1, 1 }, { 51, "DLGEVVAR", 1, 1 },
    { 43, "DLGEV1F", 1, 1 }, { 44, "DLGEV1F", 1, 1 }, { 47, "DLGEV1F", 1, 1 },
    { 53, "DLGEVDELPMGRUP", 1, 1 }, { 19, "DLGEVVAREXP", 2, 1 }, { 20, "DLGEVVAREXP", 2, 3 },
    { 25, "DLGEVVAREXP", 2, 3 }, { 26, "DLGEVVAREXP", 2, 3 }, { 17, "DLGEVGETCD", 2, 0 },
    { 29, "DLGEVGETWINVER", 2, 0 }, { 42, "DLGEVRENFILE", 2, 3 }, { 45, "DLGEVDELPMITEM", 2, 3 },
    { 48, "DLGEVUSRDLG", 2, 2 }, { 52, "DLGEVARGV", 2, 3 },
};

TEST_F(evfixture, requiredtextsofthegenericpages)
{
    for (const maskrow& r : masks) {
        for (int bit = 0; bit < r.items; bit++) {
            SCOPED_TRACE("type " + std::to_string(r.type) + " item " + std::to_string(101 + bit));
            // Every item gets a fresh event, so a text refused in the last round cannot spoil this
            // one.
            script({ make(r.type) });
            select({ 0 });
            EXPECT_EQ(pageshown(), r.tpl);
            event* before = at(0);
            type(101 + bit, "");
            std::string error;
            int required = (r.mask >> bit) & 1;
            if (required)
                expecterror(&error);
            // A refused commit returns 0 and leaves the same event object in the script. An
            // accepted one puts a new object in its place, even though the kind is the same, which
            // is how the checks below tell the two apart.
            EXPECT_EQ(ed().commit(), !required);
            EXPECT_EQ(wt::pending(), 0);
            if (required) {
                EXPECT_EQ(error, "Invalid data");
                EXPECT_EQ(at(0), before);
            } else {
                EXPECT_NE(at(0), before);
            }
        }
    }
}

TEST_F(evfixture, severaleventsofonekindshareamergedpage)
{
    // Events 0 and 1 agree in kind and text, 2 differs in text and 3 in kind, so pairs of them
    // cover each way of merging.
    script({ one(14, "same"), one(14, "same"), one(14, "other"), one(30, "cpu") });
    select({ 0, 1 });
    EXPECT_EQ(pageshown(), "DLGEVVAR");
    EXPECT_EQ(text(101), "same");
    select({ 0, 2 });
    EXPECT_EQ(pageshown(), "DLGEVVAR");
    EXPECT_EQ(text(101), "");
    EXPECT_EQ(SendMessageA(item(101 + 3000), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Different kinds keep only the common controls; a mixed kind shows no entry.
    select({ 0, 3 });
    EXPECT_EQ(pageshown(), "");
    // The pairs of a page come on top of the common ones, so a count of exactly ncommon means that
    // no page is bound.
    EXPECT_EQ(ed().mgr->current->count(), editvs::ncommon);
    EXPECT_EQ(SendMessageA(item(editvs::idkind), CB_GETCURSEL, 0, 0), CB_ERR);
    // Kinds without a page leave the area empty.
    script({ make(35), make(36) });
    select({ 0, 1 });
    EXPECT_EQ(pageshown(), "");
    EXPECT_EQ(ed().mgr->current->count(), editvs::ncommon);
}

TEST_F(evfixture, anexecwaitchoiceturnstheselectionintoclones)
{
    // The wait values 0, 1 and 2 differ on purpose: the selected two start with a mixed value, and
    // the third already has the value that is picked below.
    evexec* a = make<evexec>();
    evexec* b = make<evexec>();
    a->wait = 0;
    b->wait = 1;
    evexec* c = make<evexec>();
    c->wait = 2;
    script({ a, b, c });
    select({ 0, 1 });
    EXPECT_EQ(pageshown(), "DLGEVEXEC");
    // Item 150 belongs to the sub-page of wait 2 and must not exist yet.
    EXPECT_FALSE(item(150));
    int edits = thedoc.current.edits;
    // The choice is written at once, without a commit by the test, because it decides which
    // controls the page has. Both events are replaced in one step, hence 2 on the counter.
    pick(125, 2);
    EXPECT_EQ(thedoc.current.edits, edits + 2);
    for (int g : { 0, 1 }) {
        EXPECT_NE(at(g), (event*)(g ? b : a));
        EXPECT_EQ(static_cast<evexec*>(at(g))->wait, 2);
    }
    // The unselected event must stay the same object, and the selection must outlive the replace,
    // or the text typed next would reach the wrong events.
    EXPECT_EQ(at(2), (event*)c);
    EXPECT_EQ(selected(), std::vector<int>({ 0, 1 }));
    EXPECT_TRUE(item(150) && item(151));
    type(150, "Notepad");
    // Leaving the pair commits the text to both events, though event 1 stays selected. The next
    // pick then changes that one alone.
    select({ 1 });
    EXPECT_STREQ(static_cast<evexec*>(at(0))->wclass.text(), "Notepad");
    EXPECT_STREQ(static_cast<evexec*>(at(1))->wclass.text(), "Notepad");
    // Back to no wait: the fields go.
    pick(125, 0);
    EXPECT_EQ(static_cast<evexec*>(at(1))->wait, 0);
    EXPECT_FALSE(item(150));
}

TEST_F(evfixture, arefusedcommitkeepsthesubpageandtheedits)
{
    evexec* a = make<evexec>();
    script({ a });
    select({ 0 });
    // Item 124 is the command line, which may not be empty. The pick has to commit the page before
    // it can change the sub-page, so this text blocks it.
    type(124, "");
    std::string error;
    expecterror(&error);
    pick(125, 2);
    EXPECT_EQ(error, "Invalid data");
    EXPECT_EQ(at(0), (event*)a);
    EXPECT_EQ(a->wait, 1);
    // The combo must go back to entry 1, the value the event still has; otherwise it would
    // disagree with the event and with the sub-page shown. The empty text stays for the author to
    // mend.
    EXPECT_EQ(SendMessageA(item(125), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text(124), "");
    EXPECT_FALSE(item(150));
    // Mended, the choice goes through.
    type(124, "setup.exe");
    pick(125, 2);
    // The event is read from the script again, since the accepted choice has replaced the one that
    // a points to.
    evexec* now = static_cast<evexec*>(at(0));
    EXPECT_EQ(now->wait, 2);
    EXPECT_STREQ(now->cmdline.text(), "setup.exe");
}

// A choice that a transform writes (the kind, a switched page's selector,
// the registry value type) and that cannot be made, because a pending edit
// is refused or memory runs out: the events keep their values, and the
// combo shows them again, blank when they differ.
TEST_F(evfixture, achoicethatcannotbemadeshowstheeventsvaluesagain)
{
    struct row {
        const char* what;
        int combo;
        int choice;
        bool nomem;
    } rows[] = {
        { "kind", editvs::idkind, 0, false }, { "kind", editvs::idkind, 0, true },
        { "wait", 125, 2, false }, { "wait", 125, 2, true },
        { "value type", 105, 3, false }, { "value type", 105, 3, true },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + (r.nomem ? ", out of memory" : ", refused edit"));
        std::string w = r.what;
        event* a;
        event* b;
        if (w == "kind") {
            a = make(14);
            b = make(15);
        } else if (w == "wait") {
            evexec* x = make<evexec>();
            evexec* y = make<evexec>();
            x->wait = 0;
            y->wait = 1;
            a = x;
            b = y;
        } else {
            evsetreg* x = make<evsetreg>();
            evsetreg* y = make<evsetreg>();
            y->vtype = 2;
            a = x;
            b = y;
        }
        script({ a, b });
        select({ 0, 1 });
        ASSERT_EQ(SendMessageA(item(r.combo), CB_GETCURSEL, 0, 0), CB_ERR);
        int edits = thedoc.current.edits;
        std::string error;
        if (r.nomem) {
            failnextarray = 1;
        } else {
            type(editvs::idcond, "");
            expecterror(&error);
        }
        pick(r.combo, r.choice);
        EXPECT_EQ(failnextarray, 0);
        failnextarray = 0;
        EXPECT_EQ(wt::pending(), 0);
        EXPECT_EQ(error, r.nomem ? "" : "Invalid data");
        EXPECT_EQ(thedoc.current.edits, edits);
        EXPECT_EQ(at(0), a);
        EXPECT_EQ(at(1), b);
        EXPECT_EQ(SendMessageA(item(r.combo), CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(SendMessageA(item(r.combo + 3000), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // The refused text stays for the author to mend.
        if (!r.nomem) {
            EXPECT_EQ(text(editvs::idcond), "");
        }
        // Nothing is pending from the choice: leaving the lines writes the
        // events' own kinds and values back.
        int types[2] = { a->typeid_(), b->typeid_() };
        type(editvs::idcond, "1");
        select({});
        EXPECT_EQ(at(0)->typeid_(), types[0]);
        EXPECT_EQ(at(1)->typeid_(), types[1]);
    }
}

TEST_F(evfixture, startfromchoosesthesearchfields)
{
    script({ make<evff>() });
    select({ 0 });
    // A new event starts with from = 0, which has field 152. The value 2 has 148 to 150 instead,
    // and 1 has neither set. The last pick returns to 0 to show that the field is made again.
    EXPECT_TRUE(item(152));
    EXPECT_FALSE(item(148));
    pick(147, 2);
    EXPECT_EQ(static_cast<evff*>(at(0))->from, 2);
    EXPECT_FALSE(item(152));
    EXPECT_TRUE(item(148) && item(149) && item(150));
    pick(147, 1);
    EXPECT_FALSE(item(152));
    EXPECT_FALSE(item(148));
    pick(147, 0);
    EXPECT_TRUE(item(152));
}

// The value page of each registry value type: its template, its label and
// whether the value may be empty.
TEST_F(evfixture, registryvaluetypeschoosethevaluepage)
{
    struct { int type; const char* tpl; const char* label; int empty; } rows[] = {
        { 0, "DLGEVSETREG32SZ", "String expression:", 1 },
        { 1, "DLGEVSETREG32SZ", "String expression:", 1 },
        { 2, "DLGEVSETREG32DW", "Integer expression:", 0 },
        { 3, "DLGEVSETREG32BIN", "Bytes:", 0 },
        { 4, "DLGEVSETREG32BINF", "Path to binary file:", 0 },
        { 5, "DLGEVSETREG32MULTISZ", "Strings:", 1 },
        { 6, "", "", 1 },
    };
    script({ make<evsetreg>() });
    select({ 0 });
    for (auto& r : rows) {
        SCOPED_TRACE(r.tpl);
        event* before = at(0);
        pick(105, r.type);
        evsetreg* now = static_cast<evsetreg*>(at(0));
        EXPECT_EQ(now->vtype, r.type);
        // Type 0 is what a new event has, so picking it changes nothing and the object stays.
        // Every later row differs from the row before it and must bring a new event.
        EXPECT_EQ(now == before, r.type == 0);
        // Item 200 is the value field of the sub-page. Type 6 has no template, so there is no
        // field to test and the rest of the row is skipped.
        ASSERT_EQ(item(200) != 0, *r.tpl != 0);
        if (!*r.tpl)
            continue;
        std::string all;
        // The label is looked for among the texts of all child windows, so the test needs no id
        // for it.
        for (HWND c = GetWindow(ed().wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            all += wt::text(c) + "|";
        EXPECT_NE(all.find(r.label), std::string::npos);
        type(200, "");
        std::string error;
        if (!r.empty)
            expecterror(&error);
        EXPECT_EQ(ed().commit(), r.empty);
        EXPECT_EQ(wt::pending(), 0);
        if (!r.empty) {
            // A refused empty value would still be on the page when the next row picks its type,
            // and that pick would be refused too. A valid value clears the way.
            type(200, "1");
            EXPECT_TRUE(ed().commit());
        }
    }
}

// A tab change asks for a commit first: an invalid value keeps the tab.
TEST_F(evfixture, atabbedpagekeepsitstabonaninvalidvalue)
{
    script({ make<evfile>() });
    select({ 0 });
    ASSERT_EQ(pageshown(), "DLGEVFILE");
    HWND strip = item(1000);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(item(1101));
    // The notification is sent by hand, as if the strip were asking to leave the first tab. Item
    // 1101 is on that tab, and 1218 and 1227 are on the second.
    tsnotify n = { 1000, tsn_changing, 1, 1 };
    type(1101, "");
    std::string error;
    expecterror(&error);
    SendMessageA(ed().wnd, WM_USER + 12, 0, (LPARAM)&n);
    EXPECT_EQ(error, "Invalid data");
    EXPECT_EQ(n.answer, 0);
    // The strip makes every tab's controls and shows the current tab's.
    EXPECT_TRUE(IsWindowVisible(item(1101)));
    EXPECT_FALSE(IsWindowVisible(item(1218)));
    EXPECT_EQ(SendMessageA(item(1000), tsm_getcur, 0, 0), 0);
    EXPECT_EQ(text(1101), "");
    // A valid value is written, then the tab changes.
    type(1101, "c:\\src\\setup.ini");
    // Set to 1 again so that the 0 found afterwards must come from the handler. The answer is 0 in
    // both cases; whether the tab really changed shows in tsm_getcur, which goes from 0 to 1.
    n.answer = 1;
    SendMessageA(ed().wnd, WM_USER + 12, 0, (LPARAM)&n);
    EXPECT_EQ(n.answer, 0);
    EXPECT_STREQ(static_cast<evfile*>(at(0))->local.text(), "c:\\src\\setup.ini");
    EXPECT_TRUE(IsWindowVisible(item(1218)));
    EXPECT_TRUE(IsWindowVisible(item(1227)));
    EXPECT_FALSE(IsWindowVisible(item(1101)));
    EXPECT_EQ(SendMessageA(item(1000), tsm_getcur, 0, 0), 1);
    pick(1227, 2);
    // Selecting the same line again is enough to commit the picked entry.
    select({ 0 });
    EXPECT_EQ(static_cast<evfile*>(at(0))->prep, 2);
}

TEST_F(evfixture, achangeofkindkeepsthecommonfields)
{
    event* a = one(14, "w");
    a->condition.set("x == 1");
    a->undo = 2;
    a->compdep = 1;
    a->description.set("note");
    event* b = one(30, "cpu");
    script({ a, b });
    select({ 0, 1 });
    // The entry is chosen by its text, since its index depends on how the combo sorts the
    // captions.
    pick(editvs::idkind, "Get CPU");
    // Only the event of the other kind is replaced.
    EXPECT_EQ(at(1), b);
    event* n = at(0);
    ASSERT_NE(n, a);
    EXPECT_EQ(n->typeid_(), 30);
    EXPECT_STREQ(n->condition.text(), "x == 1");
    EXPECT_EQ(n->undo, 2);
    EXPECT_EQ(n->compdep, 1);
    EXPECT_STREQ(n->description.text(), "note");
    // The event's own text is not carried over: "w" gives way to "x", the text of a new event of
    // kind 30. Just the common fields checked above survive.
    EXPECT_STREQ(static_cast<ev1ss*>(n)->text().text(), "x");
    EXPECT_EQ(line(0), "x = GetCPU()");
    EXPECT_EQ(pageshown(), "DLGEVVAR");
    EXPECT_EQ(text(editvs::idkind), "Get CPU");
}

// The combo sorts the captions, which the editor adds in registry order:
// every entry leads back to its own kind.
TEST_F(evfixture, thekindcomboissortedandfindseverykind)
{
    HWND k = item(editvs::idkind);
    int n = (int)SendMessageA(k, CB_GETCOUNT, 0, 0);
    ASSERT_EQ(n, evkindcount());
    std::vector<std::string> entries;
    for (int i = 0; i < n; i++) {
        char t[256];
        SendMessageA(k, CB_GETLBTEXT, (WPARAM)i, (LPARAM)t);
        entries.push_back(t);
    }
    std::vector<std::string> sorted = entries;
    // Compares without regard to case and by the user's locale, as the combo's own sorting is
    // expected to do; a plain string comparison could give another order.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(entries, sorted);
    // If the first entry were also the first in the registry, an index could pass for a registry
    // position unnoticed. The loop below then goes from each kind to its index and back.
    EXPECT_NE(entries[0], evkindat(0)->caption());
    for (int i = 0; i < evkindcount(); i++) {
        int t = evkindat(i)->typeid_();
        int at = ed().indexofkind(t);
        EXPECT_EQ(entries[at], evkindat(i)->caption());
        EXPECT_EQ(ed().kindofindex(at), t);
    }
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(evfixture, anemptyconditionisrefusedandtheselectionstays)
{
    script({ one(14, "a"), one(14, "b") });
    select({ 0 });
    type(editvs::idcond, "");
    std::string error;
    expecterror(&error);
    select({ 1 });
    EXPECT_EQ(error, "Invalid data");
    EXPECT_EQ(selected(), std::vector<int>({ 0 }));
    EXPECT_EQ(text(editvs::idcond), "");
    EXPECT_STREQ(at(0)->condition.text(), "1");
}

TEST_F(evfixture, thehelpqueryanswerstheselectedkindstopic)
{
    script({ make(35), one(14, "a") });
    select({});
    EXPECT_EQ(helpcontextof(eventsview.wnd), 17);
    // Two kinds at once give topic 26, not the 36 that kind 14 gives alone; with nothing selected
    // the view's own topic, 17, answers.
    select({ 0, 1 });
    EXPECT_EQ(helpcontextof(ed().wnd), 26);
    select({ 1 });
    EXPECT_EQ(helpcontextof(ed().wnd), 36);
}

TEST_F(evfixture, thecontrolsareoffwithoutaselection)
{
    script({ one(14, "a") });
    select({});
    // Append is not in this list, because it has to work without a selection, even in an empty
    // script.
    for (int id : { editvs::idkind, editvs::idcond, editvs::idundo, editvs::idcompdep, editvs::iddesc,
                    editvs::iddelete })
        EXPECT_FALSE(IsWindowEnabled(item(id))) << id;
    EXPECT_EQ(pageshown(), "");
    select({ 0 });
    for (int id : { editvs::idkind, editvs::idcond, editvs::idundo, editvs::idcompdep, editvs::iddesc,
                    editvs::iddelete })
        EXPECT_TRUE(IsWindowEnabled(item(id))) << id;
}

}

namespace {

// A sign ends a pattern: a path holding one is reported, not expanded to
// other files.
TEST_F(evfixture, apatternpathholdingasignisreported)
{
    std::string d = dir.path();
    ts::writefile(dir.file("readme.txt"), "r");
    struct { std::string text; const char* bad; } rows[] = {
        { "c:\\my-app\\setup.exe", 0 },
        { "+" + d + "\\*.*-*.bak", 0 },
        { "++" + d + "\\*.*+sub\\*.h-readme.txt", 0 },
        { "+c:\\my-app\\*.*", "c:\\my" },
        { "+c:\\a+b\\*.txt", "c:\\a" },
        { "+" + d + "\\*.*-my-notes.txt", "my" },
        { "+" + d + "\\*.*-", "" },      // an empty pattern: reported with the whole text
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.text);
        dstring bad;
        int sound = patternssound(r.text.c_str(), &bad);
        EXPECT_EQ(sound, r.bad == 0);
        if (r.bad && *r.bad) {
            EXPECT_STREQ(bad.text(), r.bad);
        }
    }

    script({ make<evfile>() });
    select({ 0 });
    type(1101, "+c:\\my-app\\*.*");
    std::string error;
    expecterror(&error);
    EXPECT_FALSE(ed().commit());
    EXPECT_EQ(error, "A path in a pattern list cannot hold \"+\" or \"-\": c:\\my");
    EXPECT_STREQ(static_cast<evfile*>(at(0))->local.text(), "c:\\filename");
    // A path the project cannot hold is refused here too, not by the make.
    std::string toolong = "C:\\" + std::string(299, 'n') + ".txt";
    type(1101, toolong.c_str());
    expecterror(&error);
    EXPECT_FALSE(ed().commit());
    EXPECT_EQ(error, "A local path holds at most 259 characters: " + toolong);
    EXPECT_STREQ(static_cast<evfile*>(at(0))->local.text(), "c:\\filename");
    std::string good = "+" + d + "\\*.*-*.bak";
    type(1101, good.c_str());
    EXPECT_TRUE(ed().commit());
    EXPECT_EQ(static_cast<evfile*>(at(0))->local.text(), good);
}

}

namespace {

// The uninstaller page's Browse buttons: a cancelled dialog leaves the
// fields as they were, and the command is handled either way.
TEST_F(evfixture, acancelledbrowseleavestheuninstallerfields)
{
    script({ findevkind(41)->create() });
    select({ 0 });
    ASSERT_EQ(pageshown(), "DLGEVUNINST");
    for (int id : { 106, 108 }) {
        SCOPED_TRACE(id);
        wt::snap box;
        // Arranged before the click, which does not return while the dialog is open: its contents
        // are noted for the caption check, then Cancel is pressed.
        wt::expect(wt::look(&box, wt::clickid(IDCANCEL)), "file dialog");
        click(id);
        EXPECT_EQ(wt::pending(), 0);
        EXPECT_EQ(box.caption, id == 106 ? "Pick Icon File" : "Pick Uninstall User DLL");
        EXPECT_EQ(text(105), "$i\\uninst\\zqmain.exe");
        EXPECT_EQ(text(103), "");
        // A cancelled dialog must not mark the page as changed either, or the next commit would
        // replace the event for nothing.
        EXPECT_FALSE(ed().mgr->modified());
    }
}

}

// Every kind's page in the Events editor, from one table written after the
// kinds' descriptions: for each kind (and each tab or sub-page it can show)
// the dialog items of its page and the field of the event each one edits,
// read and written through the record's own members. The page must bind
// exactly those items; it shows a new event and one read back from its
// record, and what the author enters in each item lands in that field.
#include "evhost.h"
#include "evkind.h"
#include "memstrm.h"

#include "evaskui.h"
#include "evautox.h"
#include "evbegmd.h"
#include "evbegpd.h"
#include "evcmpstr.h"
#include "evdone.h"
#include "evexec.h"
#include "evff.h"
#include "evfile.h"
#include "evgetini.h"
#include "evgetreg.h"
#include "evmsgbox.h"
#include "evpmitem.h"
#include "evprmstr.h"
#include "evprmyn.h"
#include "evsetini.h"
#include "evsetreg.h"
#include "evsplt.h"
#include "evuninst.h"
#include "evuser.h"
#include "evwelcome.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Controls and field types of the table.
enum { E = dactl::kedit, C = dactl::kcombo, K = dactl::kcheck, L = dactl::kcolor };
// The type says what the void* from fld::at points to, so it must match the member's declared
// type; the casts in valueof() and distinct() check nothing. It is independent of the control: an
// edit can hold an S, N, I, U or P. N is stored as a dstring like S, but the tests put only digits
// in it.
enum {
    S,      // text
    N,      // text checked as a number
    I,      // int
    U,      // unsigned long
    P,      // path
    W,      // 32-bit colour
};

// The field is kept as a function from event to address, not as a pointer, because the editor
// replaces the event when edits are applied. The same row then reads the old event, the reread one
// and the replacement.
struct fld {
    int id;
    int ctl;
    int type;
    void* (*at)(event* e);
    bool selector = false;      // its choice turns the events into clones
};

// The lambdas capture nothing, so they convert to the plain function pointers in fld and pageview.
// The cast is unchecked: cls must be the class that the row's kind creates. The member may be an
// expression such as vars[0] or code(), as long as it names an object whose address can be taken.
#define M(cls, member) [](event* e) -> void* { return &static_cast<cls*>(e)->member; }
#define T1 [](event* e) -> void* { return &static_cast<ev1ss*>(e)->text(); }
#define TA [](event* e) -> void* { return &static_cast<ev2ss*>(e)->text1(); }
#define TB [](event* e) -> void* { return &static_cast<ev2ss*>(e)->text2(); }

// What one view of a kind's page shows: the template, the tab, and the
// event's selector value for a sub-page (prep, or none).
struct pageview {
    int type;
    const char* tpl;            // "" for the plain page
    const char* name;           // of the view, for the test's name
    int tab;
    // Runs before the event goes onto the script, so the page opens on the wanted sub-page at
    // once. With 0 the event keeps the defaults of a new one, and the row's fields must match what
    // those defaults show.
    void (*prep)(event* e);
    std::vector<fld> fields;
};

const std::vector<fld> none;
const std::vector<fld> onevar = { { 101, E, S, T1 } };
const std::vector<fld> twotexts = { { 101, E, S, TA }, { 102, E, S, TB } };

// Item 105 chooses the value's type. The rows for vtype 1 to 5 and for the default expect the
// value edit, item 200; the row for vtype 6 expects the page to bind no such item.
std::vector<fld> regfields(bool valuepage)
{
    std::vector<fld> f = { { 104, C, I, M(evsetreg, root) }, { 102, E, S, M(evsetreg, key) },
                           { 103, E, S, M(evsetreg, name) }, { 105, C, I, M(evsetreg, vtype), true } };
    if (valuepage)
        f.push_back({ 200, E, S, M(evsetreg, value) });
    return f;
}

std::vector<fld> execfields(bool window)
{
    std::vector<fld> f = { { 124, E, S, M(evexec, cmdline) }, { 130, E, S, M(evexec, startin) },
                           { 126, E, S, M(evexec, retvar) }, { 125, C, I, M(evexec, wait), true },
                           { 128, C, I, M(evexec, window) }, { 127, K, I, M(evexec, isdoc) } };
    // Only the row with wait at 2 has the window's class and title. Item ids are unique within one
    // page only: 150 is an edit here and a check box in fffields().
    if (window) {
        f.push_back({ 150, E, S, M(evexec, wclass) });
        f.push_back({ 151, E, S, M(evexec, wtitle) });
    }
    return f;
}

std::vector<fld> fffields(int from)
{
    std::vector<fld> f = { { 146, C, I, M(evff, advise) }, { 147, C, I, M(evff, from), true },
                           { 143, K, I, M(evff, subdirs) }, { 142, E, S, M(evff, spec) },
                           { 145, E, S, M(evff, retvar) }, { 144, E, S, M(evff, pathvar) } };
    // The choice in item 147 decides the extra items: 0 adds the directory, 2 adds the three drive
    // boxes, and 1 adds nothing to the six common fields.
    if (from == 0)
        f.push_back({ 152, E, S, M(evff, dir) });
    if (from == 2) {
        f.push_back({ 148, K, I, M(evff, localdrives) });
        f.push_back({ 149, K, I, M(evff, netdrives) });
        f.push_back({ 150, K, I, M(evff, cddrives) });
    }
    return f;
}

#define PREP(cls, member, v) [](event* e) { static_cast<cls*>(e)->member = v; }

// A kind has one row for each tab or sub-page, and those rows need different names, since the
// test's name is built from kind and name alone. Kind numbers run from 0 to 53 without 13, which
// makes 53 kinds. The order of fields in a row is the order in which edits() enters them; bound()
// does not depend on it.
const std::vector<pageview>& views()
{
    static const std::vector<pageview> v = {
        { 0, "DLGEVWELCOME", "", 0, 0, { { 101, E, S, M(evwelcome, text) }, { 102, K, I, M(evwelcome, sfm) } } },
        { 1, "DLGEVASKUI", "", 0, 0,
          { { 118, K, I, M(evaskui, saveinfo) }, { 119, K, I, M(evaskui, flag2) },
            { 120, E, S, M(evaskui, vars[0]) }, { 121, E, S, M(evaskui, vars[1]) },
            { 122, E, S, M(evaskui, vars[2]) }, { 123, E, S, M(evaskui, vars[3]) },
            { 124, E, S, M(evaskui, vars[4]) }, { 125, E, S, M(evaskui, vars[5]) } } },
        { 2, "", "", 0, 0, none },
        { 3, "DLGEVFILE", "", 0, 0,
          { { 1101, E, S, M(evfile, local) }, { 1121, E, S, M(evfile, note) },
            { 1117, E, S, M(evfile, srcdir) }, { 1119, E, S, M(evfile, tgtdir) } } },
        { 3, "DLGEVFILE", "misc", 1, 0,
          { { 1218, E, S, M(evfile, srcname) }, { 1220, E, S, M(evfile, tgtname) },
            { 1227, C, I, M(evfile, prep) }, { 1228, C, I, M(evfile, xfer) },
            { 1204, C, I, M(evfile, create) }, { 1245, C, I, M(evfile, pending) },
            { 1246, K, I, M(evfile, shared) } } },
        { 3, "DLGEVFILE", "compare", 2, 0, { { 1325, C, I, M(evfile, cmp) }, { 1305, C, I, M(evfile, cmpop) } } },
        { 3, "DLGEVFILE", "post", 3, 0,
          { { 1409, C, I, M(evfile, tsmode) }, { 1403, K, I, M(evfile, font) }, { 1404, K, I, M(evfile, ole2) },
            { 1406, K, I, M(evfile, hidden) }, { 1407, K, I, M(evfile, readonly) },
            { 1408, K, I, M(evfile, system) } } },
        { 4, "DLGEVPMITEM", "", 0, 0,
          { { 102, E, S, M(evpmitem, item) }, { 103, E, S, M(evpmitem, group) },
            { 104, E, S, M(evpmitem, cmdline) }, { 105, E, S, M(evpmitem, iconpath) },
            { 107, E, S, M(evpmitem, workdir) }, { 106, C, I, M(evpmitem, icon) },
            { 108, K, I, M(evpmitem, minimized) } } },
        { 5, "DLGEVSETINI", "", 0, 0,
          { { 106, C, I, M(evsetini, action) }, { 102, E, S, M(evsetini, file) },
            { 103, E, S, M(evsetini, section) }, { 104, E, S, M(evsetini, key) },
            { 105, E, S, M(evsetini, value) } } },
        { 6, "DLGEVSETREG32", "", 0, 0, regfields(true) },
        { 6, "DLGEVSETREG32", "expand", 0, PREP(evsetreg, vtype, 1), regfields(true) },
        { 6, "DLGEVSETREG32", "dword", 0, PREP(evsetreg, vtype, 2), regfields(true) },
        { 6, "DLGEVSETREG32", "binary", 0, PREP(evsetreg, vtype, 3), regfields(true) },
        { 6, "DLGEVSETREG32", "binaryfile", 0, PREP(evsetreg, vtype, 4), regfields(true) },
        { 6, "DLGEVSETREG32", "multi", 0, PREP(evsetreg, vtype, 5), regfields(true) },
        { 6, "DLGEVSETREG32", "none", 0, PREP(evsetreg, vtype, 6), regfields(false) },
        { 7, "DLGEVEXEC", "", 0, 0, execfields(false) },
        { 7, "DLGEVEXEC", "nowait", 0, PREP(evexec, wait, 0), execfields(false) },
        { 7, "DLGEVEXEC", "window", 0, PREP(evexec, wait, 2), execfields(true) },
        { 8, "DLGEVDONE", "", 0, 0,
          { { 101, C, I, M(evdone, how) }, { 103, K, I, M(evdone, now) }, { 102, K, I, M(evdone, notify) } } },
        { 9, "DLGEVUSERCODE", "", 0, 0, { { 128, E, S, M(evuser, code()) } } },
        { 10, "DLGEVAUTOX", "", 0, 0,
          { { 101, E, S, M(evautox, autox) }, { 102, K, I, M(evautox, config) },
            { 103, K, I, M(evautox, silent) }, { 104, K, I, M(evautox, append) } } },
        { 11, "DLGEVMSGBOX", "", 0, 0, { { 102, E, I, M(evmsgbox, help) }, { 104, E, S, M(evmsgbox, prompt) } } },
        { 12, "DLGEVPRMSTR", "", 0, 0, { { 1101, E, S, M(evprmstr, message) } } },
        { 12, "DLGEVPRMSTR", "misc", 1, 0,
          { { 1201, E, S, M(evprmstr, defval) }, { 1202, E, S, M(evprmstr, var) },
            { 1203, E, S, M(evprmstr, title) }, { 1204, E, I, M(evprmstr, help) },
            { 1205, C, I, M(evprmstr, strtype) } } },
        { 12, "DLGEVPRMSTR", "dir", 2, 0,
          { { 1304, K, I, M(evprmstr, makedir) }, { 1302, K, I, M(evprmstr, chkspace) },
            { 1303, E, N, M(evprmstr, space) } } },
        { 14, "DLGEVVAR", "", 0, 0, onevar }, { 15, "DLGEVVAR", "", 0, 0, onevar },
        { 16, "DLGEVVAR", "", 0, 0, onevar }, { 17, "DLGEVGETCD", "", 0, 0, twotexts },
        { 18, "DLGEVVAR", "", 0, 0, onevar }, { 19, "DLGEVVAREXP", "", 0, 0, twotexts },
        { 20, "DLGEVVAREXP", "", 0, 0, twotexts },
        { 21, "DLGEVCMPSTR", "", 0, 0,
          { { 193, K, I, M(evcmpstr, casesens) }, { 101, E, S, M(evcmpstr, str1) },
            { 192, E, S, M(evcmpstr, str2) }, { 194, E, S, M(evcmpstr, var) } } },
        { 22, "DLGEVFF", "", 0, 0, fffields(0) },
        { 22, "DLGEVFF", "path", 0, PREP(evff, from, 1), fffields(1) },
        { 22, "DLGEVFF", "drives", 0, PREP(evff, from, 2), fffields(2) },
        { 23, "DLGEVGETINI", "", 0, 0,
          { { 147, E, S, M(evgetini, dir) }, { 148, E, S, M(evgetini, file) },
            { 149, E, S, M(evgetini, section) }, { 150, E, S, M(evgetini, key) },
            { 152, E, S, M(evgetini, errvar) }, { 151, E, S, M(evgetini, valvar) } } },
        { 24, "DLGEVGETREG32", "", 0, 0,
          { { 157, C, I, M(evgetreg, root) }, { 154, E, S, M(evgetreg, key) },
            { 158, E, S, M(evgetreg, name) }, { 156, E, S, M(evgetreg, errvar) },
            { 155, E, S, M(evgetreg, valvar) } } },
        { 25, "DLGEVVAREXP", "", 0, 0, twotexts }, { 26, "DLGEVVAREXP", "", 0, 0, twotexts },
        { 27, "DLGEVSPLITPATH", "", 0, 0,
          { { 167, E, S, M(evsplt, path) }, { 168, E, S, M(evsplt, dirvar) }, { 169, E, S, M(evsplt, namevar) } } },
        { 28, "DLGEVPRMYN", "", 0, 0,
          { { 161, E, I, M(evprmyn, help) }, { 158, E, S, M(evprmyn, prompt) }, { 162, E, S, M(evprmyn, var) } } },
        { 29, "DLGEVGETWINVER", "", 0, 0, twotexts },
        { 30, "DLGEVVAR", "", 0, 0, onevar }, { 31, "DLGEVVAR", "", 0, 0, onevar },
        { 32, "DLGEVVAR", "", 0, 0, onevar },
        { 33, "DLGEVBEGPD", "", 0, 0,
          { { 101, E, I, M(evbegpd, cx) }, { 102, E, I, M(evbegpd, cy) }, { 103, L, W, M(evbegpd, color) } } },
        { 34, "", "", 0, 0, none }, { 35, "", "", 0, 0, none }, { 36, "", "", 0, 0, none },
        { 37, "", "", 0, 0, none }, { 38, "", "", 0, 0, none }, { 39, "", "", 0, 0, none },
        { 40, "", "", 0, 0, none },
        { 41, "DLGEVUNINST", "", 0, 0,
          { { 101, E, S, M(evuninst, target) }, { 104, E, S, M(evuninst, group) },
            { 105, E, S, M(evuninst, icon) }, { 107, E, S, M(evuninst, merge) },
            { 103, E, P, M(evuninst, userlib) }, { 102, K, I, M(evuninst, msgdlg) } } },
        { 42, "DLGEVRENFILE", "", 0, 0, twotexts }, { 43, "DLGEV1F", "", 0, 0, onevar },
        { 44, "DLGEV1F", "", 0, 0, onevar }, { 45, "DLGEVDELPMITEM", "", 0, 0, twotexts },
        { 46, "DLGEVVAR", "", 0, 0, onevar }, { 47, "DLGEV1F", "", 0, 0, onevar },
        { 48, "DLGEVUSRDLG", "", 0, 0, twotexts },
        { 49, "DLGEVBEGMD", "", 0, 0,
          { { 101, E, I, M(evbegmd, cx) }, { 102, E, I, M(evbegmd, cy) }, { 103, E, U, M(evbegmd, mintime) },
            { 104, E, S, M(evbegmd, title) }, { 105, E, S, M(evbegmd, message) } } },
        { 50, "", "", 0, 0, none }, { 51, "DLGEVVAR", "", 0, 0, onevar },
        { 52, "DLGEVARGV", "", 0, 0, twotexts }, { 53, "DLGEVDELPMGRUP", "", 0, 0, onevar },
    };
    return v;
}

// A field's value as its control shows it.
std::string valueof(const fld& f, event* e)
{
    void* p = f.at(e);
    switch (f.type) {
    case S:
    case N: return ((dstring*)p)->text();
    // A combo's field holds the index of its entry and a check box's field its state, so the
    // decimal text compares directly with what CB_GETCURSEL and BM_GETCHECK return.
    case I: return std::to_string(*(int*)p);
    case U: return std::to_string(*(unsigned long*)p);
    case P: return ((varpath*)p)->get();
    case W: return std::to_string(*(uint32_t*)p);
    }
    return "?";
}

// Values of a record that differ from the defaults and fit every check:
// texts by item, numbers in edits the item id, check boxes set, colours and
// combos a value of their own; a selector keeps its value, which chooses
// what the page shows.
void distinct(event* e, const pageview& v)
{
    // Call this after prep, since the selector it leaves alone must already have its value. Item
    // 102 as text becomes "v102", and the colour 0x102030 later reads as "1056816" in valueof().
    for (const fld& f : v.fields) {
        void* p = f.at(e);
        std::string id = std::to_string(f.id);
        switch (f.type) {
        case S: ((dstring*)p)->set(("v" + id).c_str()); break;
        case N: ((dstring*)p)->set(id.c_str()); break;
        case P: ((varpath*)p)->set(("c:\\lib" + id).c_str()); break;
        case U: *(unsigned long*)p = (unsigned long)f.id; break;
        case W: *(uint32_t*)p = 0x102030; break;
        // A selector combo matches none of the three branches. Setting it to 1 as well would turn
        // the vtype 6 row into a page with a value edit that the row does not list. Other combos
        // get index 1, so they need at least two entries to show it.
        case I:
            if (f.ctl == E)
                *(int*)p = f.id;
            else if (f.ctl == K)
                *(int*)p = 1;
            else if (!f.selector)
                *(int*)p = 1;
            break;
        }
    }
    // The condition belongs to every event and is in no row, so it is set here and compared
    // separately in shows().
    e->condition.set("loaded");
}

// Sends the event through its own save() and load() in memory. The result is a new event that the
// caller owns, or 0 when either step fails; the event passed in stays the caller's.
event* reread(event* e)
{
    obsmem o;
    if (!e->save(&o))
        return 0;
    event* back = findevkind(e->typeid_())->create();
    ibsmem i(o.bytes().data(), (int)o.bytes().size());
    i.version = zqdoc::fileversion;
    // The load must also use up the record to its last byte. A remainder means that save() and
    // load() disagree about the layout, even if load() itself reports success.
    if (!back->load(&i) || i.remaining()) {
        delete back;
        return 0;
    }
    return back;
}

// Both tests run the same three steps in order: open() puts the event on the script and brings up
// its page, shows() compares the page with the event, and edits() changes each item and checks the
// event that results. Later steps use at(0), not the pointer given to open(), because the script
// owns the event and the editor may replace it.
class kindpages : public evfixture, public testing::WithParamInterface<pageview> {
protected:
    // The event alone on the script, selected, its page on the view's tab.
    void open(event* e, const pageview& v)
    {
        script({ e });
        select({ 0 });
        // Tab 0 needs no message, as selecting the line already shows it. For another tab the
        // editor gets the notice that the tab strip would send. SendMessage returns only when it
        // has been handled, so n can live on the stack, and a nonzero answer fails the test.
        if (v.tab) {
            tsnotify n = { 1000, tsn_changing, 1, v.tab };
            SendMessageA(ed().wnd, tsm_notify, 0, (LPARAM)&n);
            EXPECT_EQ(n.answer, 0);
        }
    }

    // The page's binders by item id: exactly the table's items.
    std::map<int, evbinder*> bound(const pageview& v)
    {
        std::map<int, evbinder*> b;
        lecctl** c = ed().mgr->current->controls;
        // The first ncommon controls are the editor's own and not part of the page. The list ends
        // with a null pointer, and a page without a list gives an empty map, which is what a row
        // without fields expects.
        for (int i = editvs::ncommon; c && c[i]; i++) {
            evbinder* x = static_cast<evbinder*>(c[i]);
            dactl* d = x->control();
            EXPECT_EQ(x->bound, d);
            b[GetDlgCtrlID(d->item.hwnd())] = x;
        }
        std::vector<int> want, got;
        for (const fld& f : v.fields)
            want.push_back(f.id);
        for (auto& p : b)
            got.push_back(p.first);
        // Only the table's ids need sorting, since the map hands out its keys in order. The
        // registry row lists 104, 102, 103, 105, 200 and compares as 102, 103, 104, 105, 200.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "the items the page binds";
        return b;
    }

    // The page shows the event: its template, each field in its item.
    void shows(event* e, const pageview& v)
    {
        EXPECT_EQ(pageshown(), v.tpl);
        EXPECT_EQ(text(editvs::idcond), e->condition.text());
        std::map<int, evbinder*> b = bound(v);
        for (const fld& f : v.fields) {
            SCOPED_TRACE("item " + std::to_string(f.id));
            HWND h = item(f.id);
            // Without this stop, b[f.id] below would insert a null binder for an item that is not
            // bound, and the next call through it would crash.
            ASSERT_TRUE(h && b.count(f.id));
            EXPECT_TRUE(IsWindowEnabled(h));
            EXPECT_EQ(b[f.id]->control()->kind(), f.ctl);
            std::string want = valueof(f, e);
            switch (f.ctl) {
            case E: EXPECT_EQ(text(f.id), want); break;
            case C: EXPECT_EQ(std::to_string(SendMessageA(h, CB_GETCURSEL, 0, 0)), want); break;
            case K: EXPECT_EQ(std::to_string(SendMessageA(h, BM_GETCHECK, 0, 0)), want); break;
            // The colour is read from the control object, because this item has no text or index
            // to ask its window for.
            case L: EXPECT_EQ(std::to_string(((dacolor*)b[f.id]->control())->colour), want); break;
            }
        }
    }

    // The author enters a new value in every item, then leaves the line:
    // each value lands in its field of the event that replaces the old one.
    // A selector's choice replaces the events at once, so it comes last.
    void edits(const pageview& v)
    {
        std::map<int, evbinder*> b = bound(v);
        std::vector<std::pair<const fld*, std::string>> entered;
        const fld* selector = 0;
        for (const fld& f : v.fields) {
            if (f.selector) {
                selector = &f;
                continue;
            }
            std::string id = std::to_string(f.id);
            std::string t;
            switch (f.ctl) {
            case E:
                t = f.type == S ? "w" + id : f.type == P ? "c:\\w" + id : id;
                type(f.id, t.c_str());
                break;
            case K:
                click(f.id);
                // The click toggles whatever state the event had, so the expected value is read
                // back from the box and not assumed to be 1.
                t = std::to_string(SendMessageA(item(f.id), BM_GETCHECK, 0, 0));
                break;
            case C: {
                int n = (int)SendMessageA(item(f.id), CB_GETCOUNT, 0, 0);
                int cur = (int)SendMessageA(item(f.id), CB_GETCURSEL, 0, 0);
                // Takes the next entry and wraps at the end: of three entries, 1 gives 2 and 2
                // gives 0. With nothing selected, cur is -1 and the first entry is taken. The
                // combo must have entries, as n is the divisor.
                pick(f.id, (cur + 1) % n);
                t = std::to_string((cur + 1) % n);
                break;
            }
            case L: {
                dacolor* c = (dacolor*)b[f.id]->control();
                c->setcolour(0x00ABCDEF);
                // The colour is set on the object and not by user input, so the control is marked
                // as changed by hand. The expected text is "11259375".
                c->setdirty();
                t = std::to_string(0x00ABCDEF);
                break;
            }
            }
            entered.push_back({ &f, t });
        }
        // The condition is edited for every row, so kinds without fields also have a change to
        // apply, and the check for a new event below holds for them too.
        type(editvs::idcond, "edited");
        event* before = at(0);
        // Selecting nothing is what leaves the line and applies the edits. From here on, before
        // serves only as an address to compare and must not be dereferenced.
        select({});
        EXPECT_EQ(wt::pending(), 0);
        event* after = at(0);
        EXPECT_NE(after, before);
        // Fatal, because the accessors below cast to the class of the row's kind and would read
        // the wrong memory in an event of another kind.
        ASSERT_EQ(after->typeid_(), v.type);
        EXPECT_STREQ(after->condition.text(), "edited");
        for (auto& x : entered)
            EXPECT_EQ(valueof(*x.first, after), x.second) << "item " << x.first->id;
        if (!selector)
            return;
        // The line was left above, so it is selected again to load the replaced event into the
        // page before the selector is used.
        select({ 0 });
        int n = (int)SendMessageA(item(selector->id), CB_GETCOUNT, 0, 0);
        int cur = (int)SendMessageA(item(selector->id), CB_GETCURSEL, 0, 0);
        pick(selector->id, (cur + 1) % n);
        // No select({}) comes between the pick and this check: the choice alone must have replaced
        // the event already.
        EXPECT_NE(at(0), after);
        EXPECT_EQ(valueof(*selector, at(0)), std::to_string((cur + 1) % n)) << "item " << selector->id;
    }
};

TEST_P(kindpages, newevent)
{
    const pageview& v = GetParam();
    // Not deleted here: open() passes the event to the script, which takes it.
    event* e = findevkind(v.type)->create();
    if (v.prep)
        v.prep(e);
    open(e, v);
    shows(at(0), v);
    edits(v);
}

TEST_P(kindpages, loadedevent)
{
    const pageview& v = GetParam();
    // This event only supplies the record and never reaches the script, so it is freed here. The
    // reread one is a plain pointer because the script takes it over.
    std::unique_ptr<event> made(findevkind(v.type)->create());
    if (v.prep)
        v.prep(made.get());
    distinct(made.get(), v);
    event* loaded = reread(made.get());
    ASSERT_TRUE(loaded);
    open(loaded, v);
    shows(at(0), v);
    edits(v);
}

// GoogleTest finds this by argument lookup, so it must stay in pageview's namespace. Without it a
// failing row would be reported as raw bytes.
void PrintTo(const pageview& v, std::ostream* os)
{
    *os << "type " << v.type << " " << (*v.tpl ? v.tpl : "(no page)") << " " << v.name;
}

// The suffix has to be unique and made of letters, digits or underscores. Kind 6 gives "type6" for
// its plain row and "type6dword" for the one with vtype 2.
std::string rowname(const testing::TestParamInfo<pageview>& i)
{
    return "type" + std::to_string(i.param.type) + i.param.name;
}

INSTANTIATE_TEST_SUITE_P(all, kindpages, testing::ValuesIn(views()), rowname);

// The table covers the registry, and names each kind's template.
TEST_F(evfixture, everykindhasarowandthemarkersalonehavenopage)
{
    ASSERT_EQ(evkindcount(), 53);
    std::set<int> kinds;
    for (const pageview& v : views()) {
        kinds.insert(v.type);
        evkind* k = findevkind(v.type);
        ASSERT_TRUE(k) << v.type;
        // A kind without a page returns a null template name, which the table writes as "".
        // Building the string only for a non-null name avoids constructing one from null.
        EXPECT_EQ(k->page()->templatename() ? std::string(k->page()->templatename()) : "", v.tpl)
            << v.type;
    }
    // The set counts a kind once however many rows it has. As each number was found in the
    // registry, 53 different ones out of 53 leave no kind without a row.
    EXPECT_EQ(kinds.size(), 53u);
}

}

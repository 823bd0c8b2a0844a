// The multi-selection editing manager over fake records: merged values
// (equal, differing, edited), the fields that records of different kinds
// share, and pages switched in tree order.
#include "ctlhost.h"
#include "ctlres.h"
#include "lecomm.h"
#include "resource.h"
#include "testsupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A form control over a data-aware control of the test dialog.
class binder : public lecctl {
public:
    // Takes ownership of the control, which is deleted with the binder.
    explicit binder(dactl* c) : ctl(c) {}
    // A null value detaches the control, which is how the manager lets go of a field that its set
    // no longer has.
    void load(lecval* v) override { ctl->attach(v ? v->dataref() : 0); }
    void setdirty(int f) override { f ? ctl->setdirty() : ctl->cleardirty(); }
    void setpage(lecpage* p) override { pg = p; }
    int modified() override { return ctl->dirty(); }
    int commit() override { return ctl->commit(); }
    int command(UINT m, WPARAM w, LPARAM l) override { return ctl->command(m, w, l); }
    lecpage* page() override { return pg; }

    std::unique_ptr<dactl> ctl;
    lecpage* pg = 0;
};

// Records of two kinds; each hands out its fields through holders of its own.
struct rec {
    int kind;           // 0: name, count, flag; 1: count, name, choice
    bool selected;
    dstring name;
    int count;
    int flag = 0;
    int choice = 0;
    // The holders live in the record, not in the iterator, because reciter::fill hands out their
    // addresses and these must outlast the iterator.
    lecdstr hname;
    lecint hcount, hflag, hchoice;
};

// Borrowed pointers: the fixture owns the binders and the page, and each iterator reads them from
// here.
struct form {
    binder* name;
    binder* count;
    binder* flag;
    binder* choice;
    lecpage* page;
};

// Walks the records by index. isselected and fill index without a range check, so they may be
// called only while atend gives 0.
class reciter : public leciter {
public:
    reciter(std::vector<rec*>* r, form* f) : recs(r), f(f) {}
    int isselected() override { return (*recs)[i]->selected; }
    int atend() override { return i >= recs->size(); }
    void next() override { i++; }
    // Writes two parallel arrays, a control and its value in the same slot, both ended by a null.
    // The order depends on the kind: count is second for kind 0 but first for kind 1, so a slot
    // number alone does not identify a field.
    void fill(lecctl** c, lecval** v) override
    {
        rec* r = (*recs)[i];
        r->hname.r.value = &r->name;
        r->hcount.r.value = &r->count;
        r->hflag.r.value = &r->flag;
        r->hchoice.r.value = &r->choice;
        int n = 0;
        if (r->kind == 0) {
            // The comma matters: the control is stored with the old n before v[n++] stores the
            // value and moves on, so both share one slot.
            c[n] = f->name, v[n++] = &r->hname;
            c[n] = f->count, v[n++] = &r->hcount;
            c[n] = f->flag, v[n++] = &r->hflag;
        } else {
            c[n] = f->count, v[n++] = &r->hcount;
            c[n] = f->name, v[n++] = &r->hname;
            c[n] = f->choice, v[n++] = &r->hchoice;
        }
        c[n] = 0;
        v[n] = 0;
        // attachctls gets no count, so the closing null must already be in place.
        attachctls(f->page, c);
    }
    std::vector<rec*>* recs;
    form* f;
    size_t i = 0;
};

class recsrc : public lecsrc {
public:
    recsrc(std::vector<rec*>* r, form* f) : recs(r), f(f) {}
    // Each iterator starts at record 0 and looks at the fixture's own list, so records added or
    // selected since are seen when the manager next rebuilds.
    leciter* makeiter() override { return new reciter(recs, f); }
    std::vector<rec*>* recs;
    form* f;
};

class manager : public ctlfixture {
protected:
    void SetUp() override
    {
        ctlfixture::SetUp();
        ASSERT_TRUE(d.open("CTLFORM"));
        // Two entries, so that a choice of 1 has a line to show.
        SendMessageA(d.item(idf_combo), CB_ADDSTRING, 0, (LPARAM)"first");
        SendMessageA(d.item(idf_combo), CB_ADDSTRING, 0, (LPARAM)"second");
        name.reset(new binder(new daedit));
        count.reset(new binder(new daedit));
        flag.reset(new binder(new dacheck));
        choice.reset(new binder(new dacombo));
        name->ctl->bind(d.wnd, idf_edit, new davalid);
        davalid* number = new davalid;
        // The range makes count a numeric field: "lots" is refused on apply while "7" passes.
        number->intrange("", 0, 1000);
        count->ctl->bind(d.wnd, idf_edit2, number);
        flag->ctl->bind(d.wnd, idf_check, new davalid);
        choice->ctl->bind(d.wnd, idf_combo, new davalid);
        // Filled only now because the binders have just been created; src already holds the
        // address of f.
        f = { name.get(), count.get(), flag.get(), choice.get(), &top };
        // Hands the dialog's messages to the manager, which is how typing into a field and
        // clicking a companion reach it.
        d.route = [this](UINT m, WPARAM w, LPARAM l) { return (INT_PTR)mgr.command(m, w, l); };
    }

    // Each record is allocated on its own, so the returned pointer stays good while the vectors
    // grow. Nothing shows in the dialog until the test calls rebuild.
    rec* add(int kind, bool selected, const char* n, int c)
    {
        records.emplace_back(new rec{ kind, selected, n, c });
        ptrs.push_back(records.back().get());
        return ptrs.back();
    }

    std::string shown(int id) { return wt::itemtext(d.wnd, id); }
    // The check button beside a shared field has the field's id plus 3000; checked means that the
    // field's value goes to the selected records. A missing button also reads as BST_UNCHECKED,
    // since a message to a null window gives 0, so tests that care check first that it exists.
    LRESULT companion(int id) { return SendMessageA(d.item(id + 3000), BM_GETCHECK, 0, 0); }

    // The author enters a field and types into it.
    void type(int id, const char* text)
    {
        // SetWindowTextA does not move the focus, so the notice of entering the field is sent by
        // hand, before the text changes.
        SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(id, EN_SETFOCUS), (LPARAM)d.item(id));
        SetWindowTextA(d.item(id), text);
    }

    // The order of these members counts. They are destroyed from the last to the first, so the
    // manager goes while its source, the records, the binders and the dialog still exist; src in
    // turn takes the addresses of ptrs and f declared above it.
    hostdlg d;
    std::unique_ptr<binder> name, count, flag, choice;
    lecpage top;
    form f;
    std::vector<std::unique_ptr<rec>> records;
    std::vector<rec*> ptrs;
    recsrc src{ &ptrs, &f };
    lecmgr mgr{ &src, 100, 256 };
};

}

TEST_F(manager, equalvaluesshowanddifferingonesaremixed)
{
    rec* a = add(0, true, "same", 1);
    rec* b = add(0, true, "same", 2);
    // This record differs in both name and count; were it merged, the name would no longer show as
    // common.
    add(0, false, "not selected", 3);
    mgr.rebuild();
    // Three fields for kind 0, counted once however many records are selected.
    EXPECT_EQ(mgr.current->count(), 3);
    EXPECT_EQ(shown(idf_edit), "same");
    EXPECT_EQ(companion(idf_edit), BST_CHECKED);
    EXPECT_EQ(shown(idf_edit2), "");
    EXPECT_EQ(companion(idf_edit2), BST_UNCHECKED);
    // Applying untouched changes nothing.
    EXPECT_FALSE(mgr.modified());
    // Apply reports success even when there is nothing to write.
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_STREQ(a->name.text(), "same");
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 2);
}

TEST_F(manager, atypedmixedfieldgoestoeveryselectedrecord)
{
    rec* a = add(0, true, "x", 1);
    rec* b = add(0, true, "y", 2);
    rec* c = add(0, false, "z", 3);
    mgr.rebuild();
    type(idf_edit2, "7");
    // Typing alone switches the companion on; no click is needed.
    EXPECT_EQ(companion(idf_edit2), BST_CHECKED);
    EXPECT_TRUE(mgr.modified());
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(b->count, 7);
    EXPECT_EQ(c->count, 3);
    // The mixed names nobody touched stay each record's own.
    EXPECT_STREQ(a->name.text(), "x");
    EXPECT_STREQ(b->name.text(), "y");
}

TEST_F(manager, aswitchedoffvalueleavestherecordsalone)
{
    // Records that differ: a write of any one value would show.
    rec* a = add(0, true, "x", 1);
    rec* b = add(0, true, "y", 2);
    rec* c = add(0, true, "x", 3);
    mgr.rebuild();
    // Switched on and typed into, then switched off again before the apply.
    EXPECT_EQ(companion(idf_edit), BST_UNCHECKED);
    wt::click(d.wnd, idf_edit + 3000);
    type(idf_edit, "typed");
    EXPECT_EQ(companion(idf_edit), BST_CHECKED);
    wt::click(d.wnd, idf_edit + 3000);
    EXPECT_EQ(companion(idf_edit), BST_UNCHECKED);
    // Modified tells that something was touched, not that apply will write: with the companion off
    // it is still true, and the records stay as they were.
    EXPECT_TRUE(mgr.modified());
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_STREQ(a->name.text(), "x");
    EXPECT_STREQ(b->name.text(), "y");
    EXPECT_STREQ(c->name.text(), "x");
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 2);

    // A common value switched off is left alone as well.
    rec* e = add(0, false, "same", 4);
    // This f hides the fixture's form of the same name until the end of the test.
    rec* f = add(0, false, "same", 5);
    a->selected = b->selected = c->selected = false;
    e->selected = f->selected = true;
    mgr.rebuild();
    EXPECT_EQ(companion(idf_edit), BST_CHECKED);
    // The click alone counts as a change, with nothing typed.
    wt::click(d.wnd, idf_edit + 3000);
    EXPECT_TRUE(mgr.modified());
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_STREQ(e->name.text(), "same");
    EXPECT_STREQ(f->name.text(), "same");
    EXPECT_EQ(e->count, 4);
    EXPECT_EQ(f->count, 5);
}

// From one record to two, every shared field gets its companion, however
// the set of one record was laid out: the controls must not ask the set that
// went whether they had one.
TEST_F(manager, goingfromonetotworecordsaddsthecompanions)
{
    rec* a = add(0, true, "same", 1);
    rec* b = add(0, false, "same", 2);
    mgr.rebuild();
    // One record needs no companion, since there is nothing to merge.
    EXPECT_EQ(d.item(idf_edit + 3000), (HWND)0);
    EXPECT_EQ(d.item(idf_edit2 + 3000), (HWND)0);
    b->selected = true;
    mgr.rebuild();
    // Asserted before the state is read, because a missing companion would pass for an unchecked
    // one below.
    ASSERT_NE(d.item(idf_edit + 3000), (HWND)0);
    ASSERT_NE(d.item(idf_edit2 + 3000), (HWND)0);
    EXPECT_EQ(companion(idf_edit), BST_CHECKED);
    EXPECT_EQ(companion(idf_edit2), BST_UNCHECKED);
    // What the author types there reaches both records.
    type(idf_edit2, "9");
    EXPECT_EQ(companion(idf_edit2), BST_CHECKED);
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_EQ(a->count, 9);
    EXPECT_EQ(b->count, 9);
    // And back to one: the companions go.
    a->selected = false;
    mgr.rebuild();
    EXPECT_EQ(d.item(idf_edit + 3000), (HWND)0);
    EXPECT_EQ(d.item(idf_edit2 + 3000), (HWND)0);
}

TEST_F(manager, oneselectedrecordhasplainvalues)
{
    rec* a = add(0, true, "only", 4);
    mgr.rebuild();
    EXPECT_EQ(d.item(idf_edit + 3000), (HWND)0);
    EXPECT_EQ(shown(idf_edit2), "4");
    type(idf_edit, "renamed");
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_STREQ(a->name.text(), "renamed");
    EXPECT_EQ(a->count, 4);
}

TEST_F(manager, arefusedfieldstopsapplywithoutwriting)
{
    rec* a = add(0, true, "a", 1);
    rec* b = add(0, true, "b", 2);
    mgr.rebuild();
    // A good value in the first field and a bad one in the second: if apply wrote each field as
    // soon as it passed, the names would already be changed when the count is refused.
    type(idf_edit, "both");
    type(idf_edit2, "lots");
    wt::snap box;
    // Set up before apply, because the error box comes up while apply is still running and has to
    // be answered by the click on its button.
    wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "error box");
    EXPECT_EQ(mgr.apply(), 0);
    ASSERT_TRUE(box.find(idc_msgtext));
    EXPECT_EQ(box.find(idc_msgtext)->text, "Invalid data");
    // The name was valid and is still not written; apply returns 0 with both records untouched.
    EXPECT_STREQ(a->name.text(), "a");
    EXPECT_STREQ(b->name.text(), "b");
    EXPECT_EQ(a->count, 1);
}

// Records of different kinds share only some fields, and in another order;
// each field merges with its own value.
TEST_F(manager, differentkindsshowthefieldstheyshare)
{
    rec* a = add(0, true, "same", 5);
    a->flag = 1;
    rec* b = add(1, false, "same", 6);
    b->choice = 1;
    mgr.rebuild();
    // Record a is alone in the set here, so its flag is live; this gives the later check for a
    // disabled box something to compare with.
    EXPECT_TRUE(IsWindowEnabled(d.item(idf_check)));
    EXPECT_EQ(SendMessageA(d.item(idf_check), BM_GETCHECK, 0, 0), BST_CHECKED);

    // With the other kind the set keeps the common fields, in the first
    // record's order; a field the set no longer has is detached, not left
    // on a merged value that is gone.
    b->selected = true;
    mgr.rebuild();
    // Only name and count remain: flag belongs to kind 0 alone and choice to kind 1 alone. Since b
    // lists count first, pairing by position would mix the name of one with the count of the
    // other.
    ASSERT_EQ(mgr.current->count(), 2);
    EXPECT_EQ(mgr.current->controls[0], name.get());
    EXPECT_EQ(mgr.current->controls[1], count.get());
    EXPECT_EQ(shown(idf_edit), "same");
    EXPECT_EQ(companion(idf_edit), BST_CHECKED);
    EXPECT_EQ(companion(idf_edit2), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(d.item(idf_check)));
    EXPECT_EQ(flag->ctl->ref(), (daref*)0);

    // With b alone the set is laid out anew: choice comes back with its own value, and count shows
    // 6 instead of the mixed blank.
    a->selected = false;
    mgr.rebuild();
    EXPECT_EQ(SendMessageA(d.item(idf_combo), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(shown(idf_edit2), "6");
    type(idf_edit, "other");
    EXPECT_EQ(mgr.apply(), 1);
    EXPECT_STREQ(b->name.text(), "other");
    EXPECT_STREQ(a->name.text(), "same");
}

TEST_F(manager, noselectiondetacheseverycontrol)
{
    add(0, true, "a", 1);
    mgr.rebuild();
    // Checked first, so that the disabled state below is known to come from the empty selection.
    EXPECT_TRUE(IsWindowEnabled(d.item(idf_edit)));
    ptrs[0]->selected = false;
    mgr.rebuild();
    EXPECT_EQ(mgr.current->count(), 0);
    for (int id : { idf_edit, idf_edit2, idf_check }) {
        EXPECT_FALSE(IsWindowEnabled(d.item(id))) << id;
        // The check box keeps its caption when detached; only the edits lose their text.
        EXPECT_EQ(shown(id), id == idf_check ? "Check" : "") << id;
    }
    // An empty set applies successfully, having nothing to refuse.
    EXPECT_EQ(mgr.apply(), 1);
}

namespace {

// Pages and controls that only say what happens to them.
class logpage : public lecswitch {
public:
    logpage(const char* n, std::vector<std::string>* l, lecpage* p = 0) : name(n), log(l)
    {
        // parent is a member of the base class, so it cannot be set in the initializer list.
        parent = p;
    }
    void switched(int on) override { log->push_back(std::string(on ? "on " : "off ") + name); }
    const char* name;
    std::vector<std::string>* log;
};

class logctl : public lecctl {
public:
    logctl(const char* n, lecpage* p, std::vector<std::string>* l) : name(n), pg(p), log(l) {}
    // Only a null value is logged; loading a real one is silent, so the expected logs hold page
    // switches and detaches alone.
    void load(lecval* v) override
    {
        if (!v)
            log->push_back(std::string("detach ") + name);
    }
    void setdirty(int) override {}
    void setpage(lecpage* p) override { pg = p; }
    int modified() override { return 0; }
    int commit() override { return 1; }
    int command(UINT, WPARAM, LPARAM) override { return 0; }
    lecpage* page() override { return pg; }
    const char* name;
    lecpage* pg;
    std::vector<std::string>* log;
};

// Each record names the controls it has.
class ctlsrc : public lecsrc, public leciter {
public:
    // The source is its own iterator type: the position is reset and the whole object copied. The
    // copy has its own record list, so a new src.recs takes effect with the next rebuild, and src
    // itself never advances.
    leciter* makeiter() override
    {
        i = 0;
        return new ctlsrc(*this);
    }
    int isselected() override { return 1; }
    int atend() override { return i >= recs.size(); }
    void next() override { i++; }
    void fill(lecctl** c, lecval** v) override
    {
        size_t n = 0;
        for (; n < recs[i].size(); n++) {
            c[n] = recs[i][n];
            v[n] = &values[n];
        }
        c[n] = 0;
        v[n] = 0;
    }
    std::vector<std::vector<lecctl*>> recs;
    // One value per control of a record, so a record here may name at most eight controls.
    lecint values[8];
    size_t i = 0;
};

}

TEST(managerpages, offchildrenfirstandonparentsfirst)
{
    // Declared before the pages and controls that keep its address; the manager comes last and so
    // is destroyed before any of them.
    std::vector<std::string> log;
    // The tree is root over child and other, and child over grand. Switching from grand to other
    // must therefore close two levels and open one.
    logpage root("root", &log), child("child", &log, &root), grand("grand", &log, &child),
        other("other", &log, &root);
    logctl k1("k1", &child, &log), kg("kg", &grand, &log), k2("k2", &other, &log);
    ctlsrc src;
    lecmgr mgr(&src, 100, 256);

    src.recs = { { &k1, &kg } };
    mgr.rebuild();
    // Only the controls' own pages, child and grand, are named by the record; root comes on
    // because it is their parent.
    EXPECT_EQ(log, (std::vector<std::string>{ "on root", "on child", "on grand" }));

    log.clear();
    src.recs = { { &k2 } };
    mgr.rebuild();
    // The controls let go before a page goes; root, needed by both, stays.
    EXPECT_EQ(log, (std::vector<std::string>{ "detach k1", "detach kg", "off grand", "detach k1",
        "detach kg", "off child", "on other" }));

    log.clear();
    // With no records no page is needed, so root goes as well, after its child.
    src.recs = {};
    mgr.rebuild();
    EXPECT_EQ(log, (std::vector<std::string>{ "detach k2", "off other", "detach k2", "off root" }));
    EXPECT_FALSE(root.ison());
}

TEST_F(manager, subandtabpagesshowandhide)
{
    tdsocket socket;
    socket.bind(d.wnd, idf_label);
    struct sub : lecsubpage {
        const char* templatename() override { return "CTLSOCKA"; }
        // Records whether the template's edit can already be found in the host when this is
        // called; on() must have created it by then.
        void onshown() override { seen = GetDlgItem(host, idp_sedit) != 0; }
        bool seen = false;
    } page;
    page.bind(&socket);
    page.on();
    EXPECT_TRUE(page.seen);
    EXPECT_TRUE(page.ison());
    // Switching on a page that is on already logs a check; the page can still be switched off
    // normally afterwards.
    page.on();
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ "Check failed at line 283 in file LECOMM" });
    page.off();
    EXPECT_FALSE(page.ison());
    EXPECT_EQ(d.item(idp_sedit), (HWND)0);

    tabctl tabs;
    tabs.addpage("first");
    tabs.addpage("second");
    tabs.bind(d.wnd, idf_label);    // not a tab control: the names alone count
    struct tab : lectabpage {
        // The page is found by this name among those given to addpage, so it must match one
        // exactly; "second" was added second and gives index 1.
        const char* tabname() override { return "second"; }
    } t;
    t.bind(&tabs);
    // Binding alone does not switch the page on; that takes the call to on().
    EXPECT_FALSE(t.ison());
    t.on();
    EXPECT_TRUE(t.ison());
    EXPECT_EQ(tabs.current, 1);
    t.off();
    EXPECT_FALSE(t.ison());
}

// Every kind's page in the Events editor, one table over all 53 kinds: it
// opens on a new event and on one read back from its record, shows the
// event's values in the cloned controls, and writes what the author typed
// back into the event that replaces it.
#include "evhost.h"
#include "evkind.h"
#include "memstrm.h"

#include <memory>

namespace {

struct pagerow {
    int type;
    const char* tpl;    // "" for the plain page
    int pairs;          // of a new event: the page's pairs on its first tab or sub-page
};

const pagerow pages[] = {
    { 0, "DLGEVWELCOME", 2 }, { 1, "DLGEVASKUI", 8 }, { 2, "", 0 }, { 3, "DLGEVFILE", 4 },
    { 4, "DLGEVPMITEM", 7 }, { 5, "DLGEVSETINI", 5 }, { 6, "DLGEVSETREG32", 5 },
    { 7, "DLGEVEXEC", 6 }, { 8, "DLGEVDONE", 3 }, { 9, "DLGEVUSERCODE", 1 },
    { 10, "DLGEVAUTOX", 4 }, { 11, "DLGEVMSGBOX", 2 }, { 12, "DLGEVPRMSTR", 1 },
    { 14, "DLGEVVAR", 1 }, { 15, "DLGEVVAR", 1 }, { 16, "DLGEVVAR", 1 },
    { 17, "DLGEVGETCD", 2 }, { 18, "DLGEVVAR", 1 }, { 19, "DLGEVVAREXP", 2 },
    { 20, "DLGEVVAREXP", 2 }, { 21, "DLGEVCMPSTR", 4 }, { 22, "DLGEVFF", 7 },
    { 23, "DLGEVGETINI", 6 }, { 24, "DLGEVGETREG32", 5 }, { 25, "DLGEVVAREXP", 2 },
    { 26, "DLGEVVAREXP", 2 }, { 27, "DLGEVSPLITPATH", 3 }, { 28, "DLGEVPRMYN", 3 },
    { 29, "DLGEVGETWINVER", 2 }, { 30, "DLGEVVAR", 1 }, { 31, "DLGEVVAR", 1 },
    { 32, "DLGEVVAR", 1 }, { 33, "DLGEVBEGPD", 3 }, { 34, "", 0 }, { 35, "", 0 },
    { 36, "", 0 }, { 37, "", 0 }, { 38, "", 0 }, { 39, "", 0 }, { 40, "", 0 },
    { 41, "DLGEVUNINST", 6 }, { 42, "DLGEVRENFILE", 2 }, { 43, "DLGEV1F", 1 },
    { 44, "DLGEV1F", 1 }, { 45, "DLGEVDELPMITEM", 2 }, { 46, "DLGEVVAR", 1 },
    { 47, "DLGEV1F", 1 }, { 48, "DLGEVUSRDLG", 2 }, { 49, "DLGEVBEGMD", 5 },
    { 50, "", 0 }, { 51, "DLGEVVAR", 1 }, { 52, "DLGEVARGV", 2 }, { 53, "DLGEVDELPMGRUP", 1 },
};

// One pair of a page as the event's own holder sees it.
struct field {
    evbinder* ctl;
    daref* ref;
};

std::vector<field> fieldsof(event* e)
{
    lecctl* c[64] = {};
    lecval* v[64] = {};
    int n = findevkind(e->typeid_())->page()->bind(e, c, v);
    std::vector<field> out;
    for (int i = 0; i < n; i++)
        out.push_back({ static_cast<evbinder*>(c[i]), v[i]->dataref() });
    return out;
}

std::string valuetext(daref* r)
{
    switch (r->type()) {
    case daref::tint: return std::to_string(*(int*)r->value);
    case daref::tulong: return std::to_string(*(unsigned long*)r->value);
    case daref::tdstring: return ((dstring*)r->value)->text();
    case daref::tpath: return ((varpath*)r->value)->get();
    default: return "?";
    }
}

// Values of a record that differ from the defaults and fit every check:
// texts and paths by position, numbers in edits 5, check boxes set; a
// combo keeps its entry, since its value chooses the sub-page.
void distinct(event* e)
{
    int k = 0;
    for (field& f : fieldsof(e)) {
        k++;
        int kind = f.ctl->control()->kind();
        switch (f.ref->type()) {
        case daref::tdstring: ((dstring*)f.ref->value)->set(("v" + std::to_string(k)).c_str()); break;
        case daref::tpath: ((varpath*)f.ref->value)->set(("c:\\lib" + std::to_string(k)).c_str()); break;
        case daref::tulong: *(unsigned long*)f.ref->value = kind == dactl::kcolor ? 0x102030 : 77; break;
        case daref::tint:
            if (kind == dactl::kedit)
                *(int*)f.ref->value = 5;
            else if (kind == dactl::kcheck)
                *(int*)f.ref->value = 1;
            break;
        }
    }
    e->condition.set("loaded");
}

event* reread(event* e)
{
    obsmem o;
    if (!e->save(&o))
        return 0;
    event* back = findevkind(e->typeid_())->create();
    ibsmem i(o.bytes().data(), (int)o.bytes().size());
    i.version = zqdoc::fileversion;
    if (!back->load(&i) || i.remaining()) {
        delete back;
        return 0;
    }
    return back;
}

class kindpages : public evfixture, public testing::WithParamInterface<pagerow> {
protected:
    // The page shows the event: its template, its pairs, each value in its
    // control.
    void shows(event* e, const pagerow& r)
    {
        EXPECT_EQ(pageshown(), r.tpl);
        EXPECT_EQ(ed().mgr->current->count(), editvs::ncommon + r.pairs);
        EXPECT_EQ(text(editvs::idcond), e->condition.text());
        for (field& f : fieldsof(e)) {
            dactl* c = f.ctl->control();
            ASSERT_EQ(f.ctl->bound, c);
            int id = GetDlgCtrlID(c->item.hwnd());
            SCOPED_TRACE("item " + std::to_string(id));
            ASSERT_TRUE(c->item.hwnd() && IsWindow(c->item.hwnd()));
            EXPECT_TRUE(IsWindowEnabled(c->item.hwnd()));
            std::string want = valuetext(f.ref);
            switch (c->kind()) {
            case dactl::kedit: EXPECT_EQ(text(id), want); break;
            case dactl::kcombo: EXPECT_EQ(std::to_string(SendMessageA(item(id), CB_GETCURSEL, 0, 0)), want); break;
            case dactl::kcheck: EXPECT_EQ(std::to_string(SendMessageA(item(id), BM_GETCHECK, 0, 0)), want); break;
            case dactl::kcolor: EXPECT_EQ(std::to_string(((dacolor*)c)->colour), want); break;
            }
        }
    }

    // The author changes every field of the page; OK (a commit) writes each
    // into the event that replaces the old one.
    void edits(const pagerow& r)
    {
        event* before = at(0);
        std::vector<std::string> typed;
        for (field& f : fieldsof(before)) {
            dactl* c = f.ctl->control();
            int id = GetDlgCtrlID(c->item.hwnd());
            std::string t;
            switch (c->kind()) {
            case dactl::kedit:
                t = f.ref->type() == daref::tint || f.ref->type() == daref::tulong
                    ? std::to_string(id) : "w" + std::to_string(id);
                type(id, t.c_str());
                break;
            case dactl::kcheck:
                SendMessageA(item(id), BM_SETCHECK, SendMessageA(item(id), BM_GETCHECK, 0, 0) ? 0 : 1, 0);
                SendMessageA(ed().wnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)item(id));
                t = std::to_string(SendMessageA(item(id), BM_GETCHECK, 0, 0));
                break;
            case dactl::kcombo: {
                // The selector of a sub-page changes the event by itself:
                // it keeps its entry here.
                int cur = (int)SendMessageA(item(id), CB_GETCURSEL, 0, 0);
                t = std::to_string(cur);
                if ((r.type == 7 && id == 125) || (r.type == 22 && id == 147) || (r.type == 6 && id == 105))
                    break;
                int n = (int)SendMessageA(item(id), CB_GETCOUNT, 0, 0);
                SendMessageA(ed().wnd, WM_COMMAND, MAKEWPARAM(id, CBN_SETFOCUS), (LPARAM)item(id));
                SendMessageA(item(id), CB_SETCURSEL, (WPARAM)(n - 1 - (cur == n - 1)), 0);
                t = std::to_string(n - 1 - (cur == n - 1));
                break;
            }
            case dactl::kcolor:
                ((dacolor*)c)->setcolour(0x00ABCDEF);
                c->setdirty();
                t = std::to_string(0x00ABCDEF);
                break;
            }
            typed.push_back(t);
        }
        type(editvs::idcond, "edited");
        ASSERT_TRUE(ed().commit());
        event* after = at(0);
        EXPECT_NE(after, before);
        EXPECT_EQ(after->typeid_(), r.type);
        EXPECT_STREQ(after->condition.text(), "edited");
        std::vector<field> now = fieldsof(after);
        ASSERT_EQ(now.size(), typed.size());
        for (size_t i = 0; i < now.size(); i++)
            EXPECT_EQ(valuetext(now[i].ref), typed[i]) << "pair " << i;
    }
};

TEST_P(kindpages, newevent)
{
    const pagerow& r = GetParam();
    script({ findevkind(r.type)->create() });
    select({ 0 });
    shows(at(0), r);
    edits(r);
}

TEST_P(kindpages, loadedevent)
{
    const pagerow& r = GetParam();
    std::unique_ptr<event> made(findevkind(r.type)->create());
    distinct(made.get());
    event* loaded = reread(made.get());
    ASSERT_TRUE(loaded);
    script({ loaded });
    select({ 0 });
    shows(at(0), r);
    for (field& f : fieldsof(at(0))) {
        if (f.ref->type() == daref::tdstring) {
            EXPECT_EQ(((dstring*)f.ref->value)->text()[0], 'v');
        }
    }
    edits(r);
}

std::string rowname(const testing::TestParamInfo<pagerow>& i)
{
    return "type" + std::to_string(i.param.type);
}

INSTANTIATE_TEST_SUITE_P(all, kindpages, testing::ValuesIn(pages), rowname);

// The table covers the registry.
TEST_F(evfixture, everykindhasarowandthemarkersalonehavenopage)
{
    ASSERT_EQ(evkindcount(), 53);
    ASSERT_EQ(sizeof pages / sizeof pages[0], 53u);
    for (const pagerow& r : pages) {
        evkind* k = findevkind(r.type);
        ASSERT_TRUE(k) << r.type;
        EXPECT_EQ(k->page()->templatename() ? std::string(k->page()->templatename()) : "", r.tpl)
            << r.type;
    }
}

}

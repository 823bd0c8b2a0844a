// Binding objects to windows: creation, destruction, subclass chains and
// the dialog-hosting MDI child.
#include "testwin.h"
#include "testres.h"
#include "testsupport.h"
#include "dlgbox.h"
#include "helpsys.h"
#include "mdi.h"
#include "msgloop.h"
#include "subclr.h"

#include <string>

// A typedef is enough: these cases need nothing beyond winfixture's set-up, but are reported under
// the name binding.
typedef winfixture binding;

// The objects of these tests stand above 4 GB: a pointer stored cut to 32
// bits (window word, subclass properties, dialog word, MDI creation data)
// would reach nothing.
TEST_F(binding, createreachesobjectonlyfromwmcreate)
{
    ts::high<probewnd> hw;
    ASSERT_TRUE(hw.ishigh());
    probewnd& w = *hw;
    thunk* during = 0;
    // The hook runs inside create(), so during holds what the window maps to before create() has
    // returned.
    w.onmsg = [&](UINT msg, WPARAM, LPARAM) {
        if (msg == WM_CREATE)
            during = thunk::fromhwnd(w.wnd);
    };
    ASSERT_TRUE(w.create());
    // WM_NCCREATE, WM_GETMINMAXINFO and WM_NCCALCSIZE went to the default
    // procedure (else creation would have failed or they would show here).
    ASSERT_FALSE(w.msgs.empty());
    EXPECT_EQ(w.msgs[0], (UINT)WM_CREATE);
    EXPECT_EQ(w.saw(WM_NCCREATE), 0);
    EXPECT_EQ(during, (thunk*)&w);
    EXPECT_EQ(thunk::fromhwnd(w.wnd), (thunk*)&w);
    ts::clearchecklog();
    EXPECT_TRUE(w.del());
}

TEST_F(binding, destroydetachesbeforethewindowisgone)
{
    // The objects live on the heap so that the test can choose when their destructors run: after
    // del() has cleared both windows.
    auto* parent = new probewnd;
    auto* child = new probewnd;
    ASSERT_TRUE(parent->create("parent"));
    HWND ph = parent->wnd;
    ASSERT_TRUE(child->create("child", WS_CHILD | WS_VISIBLE, ph));
    // Children get WM_DESTROY after their parent's has been handled.
    thunk* parentseen = (thunk*)1;
    // parentseen starts as 1, which no lookup returns. If the child missed WM_DESTROY, it would
    // keep that value and the comparison with 0 would fail.
    child->onmsg = [&](UINT msg, WPARAM, LPARAM) {
        if (msg == WM_DESTROY)
            parentseen = thunk::fromhwnd(ph);
    };
    ts::clearchecklog();
    // Destroying the parent window takes the child window with it, so this one call must clear wnd
    // in both objects.
    EXPECT_TRUE(parent->del());
    EXPECT_EQ(parentseen, (thunk*)0);
    EXPECT_EQ(parent->wnd, (HWND)0);
    EXPECT_EQ(child->wnd, (HWND)0);
    // WM_DESTROY is still recorded by the object and the later WM_NCDESTROY is not, which places
    // the detach between the two.
    EXPECT_EQ(parent->saw(WM_DESTROY), 1);
    EXPECT_EQ(parent->saw(WM_NCDESTROY), 0);    // after the detach: default procedure
    delete child;
    delete parent;
    // Both destructors found their objects detached, so nothing was reported.
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(binding, deletingaliveobjectisreportedandthewindowgoeson)
{
    auto* w = new probewnd;
    ASSERT_TRUE(w->create());
    HWND h = w->wnd;
    ts::clearchecklog();
    // The window is left open on purpose. Destructors run from derived to base, which fixes the
    // order of the two reported lines.
    delete w;
    auto lines = ts::checklines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "del() must be called before userwnd::~userwnd()");
    EXPECT_EQ(lines[1], "thunk::~thunk() called but it hasn't been detached");
    // The window no longer reaches the deleted object.
    EXPECT_EQ(thunk::fromhwnd(h), (thunk*)0);
    // The text must be stored and read back without the object, by the default handling alone.
    SendMessageA(h, WM_SETTEXT, 0, (LPARAM)"still alive");
    EXPECT_EQ(wt::text(h), "still alive");
    EXPECT_TRUE(DestroyWindow(h));
}

// A subclasser that logs its name and passes everything on.
class tracer : public subclr {
public:
    tracer(std::string* l, char n) : log(l), name(n) {}
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Just this message is logged, so the control's ordinary traffic can't disturb the order
        // being compared.
        if (msg == WM_USER + 7)
            *log += name;
        // Passing on is what keeps the chain whole: without it neither an earlier subclasser nor
        // the control itself would see the message.
        return callold(h, msg, wp, lp);
    }
    std::string* log;
    char name;
};

TEST_F(binding, subclasschaindetachesinreverseorder)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, w.wnd, 0, 0, 0);
    ASSERT_TRUE(edit != 0);
    // The control's own procedure, kept to prove at the end that the last detach puts it back.
    LONG_PTR own = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    std::string log;
    ts::high<tracer> ha(&log, 'a'), hb(&log, 'b');
    ASSERT_TRUE(ha.ishigh() && hb.ishigh());
    tracer& a = *ha;
    tracer& b = *hb;

    ASSERT_TRUE(a.attach(edit));
    ASSERT_TRUE(b.attach(edit));
    // When b came, the window procedure was subclr's already, so b has none of the control's to
    // save and reaches the control through a.
    EXPECT_EQ(b.oldproc, (WNDPROC)0);
    EXPECT_EQ(subclr::fromhwnd(edit), (subclr*)&b);
    SendMessageA(edit, WM_USER + 7, 0, 0);
    // The object attached last runs first: b logs and calls on, then a logs, which gives "ba".
    EXPECT_EQ(log, "ba");
    // The control itself still works through the chain.
    SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)"typed");
    EXPECT_EQ(wt::text(edit), "typed");

    log.clear();
    ASSERT_TRUE(b.detach());
    EXPECT_EQ(subclr::fromhwnd(edit), (subclr*)&a);
    EXPECT_TRUE(a.isattached());
    // The procedure is shared by the chain and stays installed while a is still attached.
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), (LONG_PTR)subclr::wndproc);
    SendMessageA(edit, WM_USER + 7, 0, 0);
    EXPECT_EQ(log, "a");

    log.clear();
    ASSERT_TRUE(a.detach());
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), own);
    // The window properties that lead to the object must go with the last detach, or a later
    // lookup would find a stale pointer.
    EXPECT_EQ(GetPropA(edit, "subclrobjptrloword"), (HANDLE)0);
    EXPECT_EQ(GetPropA(edit, "subclrobjptrhiword"), (HANDLE)0);
    SendMessageA(edit, WM_USER + 7, 0, 0);
    EXPECT_EQ(log, "");
    EXPECT_TRUE(a.detach());    // nothing attached: still a success
    // The edit is a child of w and goes with it. del() must come before w leaves scope, since its
    // destructor reports a live window.
    w.del();
}

// The MDI frame and a child hosting one dialog that answers the help query.
class frame : public mdiframe {
public:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override { return defproc(msg, wp, lp); }
};

class hosted : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg == WM_INITDIALOG)
            return TRUE;
        if (msg == WM_COMMAND && cmdid(wp) == helpquery) {
            // The return value of a dialog procedure here just says that the message was handled.
            // The answer itself, 55, travels in DWLP_MSGRESULT.
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 55);
            return TRUE;
        }
        return FALSE;
    }
};

// The dialog is a member, so it lives as long as the child object. createdlg() passes on its
// window, or 0 when it could not be made.
class editor : public mdidlgchild {
public:
    HWND createdlg() override { return dlg.createowned(wnd, "TESTMDIDLG") ? dlg.wnd : 0; }
    void destroydlg() override
    {
        if (dlg.wnd)
            DestroyWindow(dlg.wnd);
    }
    hosted dlg;
};

class mdi : public winfixture {
protected:
    void SetUp() override
    {
        winfixture::SetUp();
        static mdicls ccls;
        static wndcls fcls;
        // SetUp runs for every test but a class can be registered once, so both are static and the
        // frame's name stands for the pair.
        if (!fcls.name) {
            fcls.name = "quarntestframe";
            fcls.background = (HBRUSH)(COLOR_APPWORKSPACE + 1);
            ASSERT_TRUE(fcls.reg());
            ccls.name = "quarntestchild";
            ccls.background = (HBRUSH)(COLOR_WINDOW + 1);
            ASSERT_TRUE(ccls.reg());
        }
        mdiparams fp;
        fp.title = "frame";
        fp.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        fp.x = 0;
        fp.y = 0;
        fp.width = 800;
        fp.height = 600;
        // The frame comes first because the children name it in cp.frame when they are created.
        ASSERT_TRUE(f.create(fcls, fp));
        ShowWindow(f.wnd, SW_SHOW);
        ASSERT_TRUE(a.ishigh() && b.ishigh());
        for (editor* e : { a.get(), b.get() }) {
            mdichildparams cp;
            cp.title = "editor";
            cp.frame = &f;
            cp.x = cp.y = 10;
            cp.width = 400;
            cp.height = 300;
            cp.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
            ASSERT_TRUE(e->create(ccls, cp));
            ASSERT_TRUE(e->dialog != 0);
        }
    }
    void TearDown() override
    {
        // The children go while the frame they belong to still exists.
        a->destroy();
        b->destroy();
        f.del();
        winfixture::TearDown();
    }
    frame f;
    // Above 4 GB, and with them their hosted dialogs.
    ts::high<editor> a, b;
};

TEST_F(mdi, maximizeisignoredandcloseminimizes)
{
    SendMessageA(a->wnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_FALSE(IsZoomed(a->wnd));
    // SC_CLOSE would by default lead to the window's destruction. Here the child must survive it
    // as an icon.
    SendMessageA(a->wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(IsWindow(a->wnd));
    EXPECT_TRUE(IsIconic(a->wnd));
}

TEST_F(mdi, resizingsnapsclientareatothedialog)
{
    // Measured before the first move, so a dialog stretched along with its window would show as a
    // mismatch.
    RECT d;
    GetWindowRect(a->dialog, &d);
    // Two sizes far apart in both directions: whatever is asked for, the window must be fitted to
    // the dialog.
    for (auto size : { std::make_pair(500, 400), std::make_pair(120, 90) }) {
        MoveWindow(a->wnd, 5, 5, size.first, size.second, TRUE);
        RECT c;
        GetClientRect(a->wnd, &c);
        EXPECT_EQ(c.right, d.right - d.left) << size.first;
        EXPECT_EQ(c.bottom, d.bottom - d.top) << size.first;
        RECT now;
        // With equal sizes and the dialog at the client origin, it covers the client area exactly.
        wndobj(a->dialog).rectinparent(&now);
        EXPECT_EQ(now.left, 0);
        EXPECT_EQ(now.top, 0);
    }
}

TEST_F(mdi, activationregistersonlytheactivechildsdialog)
{
    // Going back to a at the end shows that a dialog dropped from the loop is registered again.
    for (editor* on : { a.get(), b.get(), a.get() }) {
        SendMessageA(f.client(), WM_MDIACTIVATE, (WPARAM)on->wnd, 0);
        editor* off = on == a.get() ? b.get() : a.get();
        EXPECT_EQ(f.activechild(), (thunk*)on);
        // A count of 1 after a switch means the old child's dialog was taken out as well as the
        // new one put in.
        ASSERT_EQ(apploop.dlgcount(), 1);
        EXPECT_EQ(apploop.dlgat(0), on->dialog);
        EXPECT_NE(apploop.dlgat(0), off->dialog);
    }
}

TEST_F(mdi, helpqueryreachesthehosteddialog)
{
    // 55 is what the hosted dialog answers to helpquery, so the query went from the child to its
    // dialog and back. The frame itself has no answer and gives 0.
    EXPECT_EQ(helpcontextof(a->wnd), 55);
    EXPECT_EQ(helpcontextof(f.wnd), 0);
}

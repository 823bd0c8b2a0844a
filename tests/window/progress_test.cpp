// The progress dialog and the gauge, down to its pixels.
#include "testwin.h"
#include "testsupport.h"
#include "dlgprog.h"
#include "msgloop.h"
#include "resource.h"

#include <string>

namespace {

// Counts the paints of a window it subclasses on top of another subclasser.
class paintcounter : public subclr {
public:
    // Counts first, then passes every message on, so the gauge beneath still paints itself.
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_PAINT)
            paints++;
        return callold(h, msg, wp, lp);
    }
    int paints = 0;
};

// The bounding box of the pixels that are neither the fill nor white.
RECT inkbox(const wt::image& img, COLORREF fill)
{
    // Starts inside out, so an image without ink returns right < left, which callers test for. The
    // edges are inclusive: a single pixel at (5, 7) gives 5, 7, 5, 7.
    RECT r = { img.width, img.height, -1, -1 };
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            COLORREF c = img.at(x, y);
            if (c == fill || c == RGB(255, 255, 255))
                continue;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            r.right = std::max<LONG>(r.right, x);
            r.bottom = std::max<LONG>(r.bottom, y);
        }
    return r;
}

// Gives each test a visible progress dialog with a green gauge, owned by a window of its own. The
// dialog reports a cancel by writing to the cancelled member through the pointer it is given.
class progress : public winfixture {
protected:
    void SetUp() override
    {
        winfixture::SetUp();
        ASSERT_TRUE(owner.create("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        p.parent = owner.wnd;
        p.cancel = &cancelled;
        p.gaugecolour = RGB(0, 255, 0);
        wt::expectleave("progress dialog");
        ASSERT_TRUE(p.create());
        ShowWindow(p.wnd, SW_SHOW);
        // Lets the first paints finish, so that later paint counts and pixel grabs start from a
        // drawn dialog.
        wt::pumpfor(50);
    }
    void TearDown() override
    {
        // The dialog goes before its owner. Some tests have already closed it, so close has to
        // cope with a second call.
        p.close();
        owner.del();
        winfixture::TearDown();
    }
    probewnd owner;
    dlgprog p;
    int cancelled = 0;
};

}

TEST_F(progress, setpercentignoresoutofrangeandrepeats)
{
    paintcounter counter;
    ASSERT_TRUE(counter.attach(p.gauge().wnd));
    // The order matters, because each row starts from the percentage the last one left: 101 and -1
    // must both keep 50.
    const struct {
        int set, percent, paints;
    } steps[] = {
        { 50, 50, 1 }, { 50, 50, 0 }, { 101, 50, 0 }, { -1, 50, 0 }, { 100, 100, 1 }, { 0, 0, 1 },
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.set);
        counter.paints = 0;
        p.gauge().setpercent(s.set);
        EXPECT_EQ(p.gauge().percent, s.percent);
        // No messages are pumped in between, so a change has to be painted before setpercent
        // returns.
        EXPECT_EQ(counter.paints, s.paints);
    }
    // The counter was attached last, on top of the gauge's own subclassing, so it comes off first,
    // while the window still exists.
    counter.detach();
}

TEST_F(progress, horizontalgaugefillsfromtheleft)
{
    p.gauge().setpercent(30);
    wt::image img;
    ASSERT_TRUE(wt::grabclient(p.gauge().wnd, &img));
    // The expected edge of the fill: a gauge 200 pixels wide would split at 60. The samples stay a
    // pixel or two away from the edge, and near the border to miss the centred text.
    int w = img.width, split = MulDiv(w, 30, 100);
    ASSERT_GT(w, img.height);
    EXPECT_EQ(img.at(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(img.at(split - 2, 1), RGB(0, 255, 0));
    EXPECT_EQ(img.at(split + 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(img.at(w - 2, img.height - 2), RGB(255, 255, 255));
    RECT ink = inkbox(img, RGB(0, 255, 0));
    ASSERT_GE(ink.right, ink.left) << "no percentage written";
    EXPECT_GT(ink.right - ink.left, ink.bottom - ink.top);   // upright text
    // The middle of the text may be at most 5 pixels from the middle of the gauge.
    EXPECT_LT(std::abs((ink.left + ink.right) / 2 - w / 2), 6);
}

TEST_F(progress, verticalgaugefillsfromthebottom)
{
    // Taller than wide, and nothing else here tells the bar to run vertically.
    HWND s = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 120, owner.wnd, 0, 0, 0);
    ASSERT_TRUE(s != 0);
    progbar bar;
    bar.fill = RGB(255, 0, 0);
    ASSERT_TRUE(bar.attach(s));
    bar.setpercent(25);
    wt::image img;
    ASSERT_TRUE(wt::grabclient(s, &img));
    // Counted from the top, since y grows downwards: with a height of 120, 25 percent is 30 pixels
    // and the fill begins at 90.
    int h = img.height, split = h - MulDiv(h, 25, 100);
    EXPECT_EQ(img.at(1, h - 2), RGB(255, 0, 0));
    EXPECT_EQ(img.at(1, split + 1), RGB(255, 0, 0));
    EXPECT_EQ(img.at(1, split - 2), RGB(255, 255, 255));
    EXPECT_EQ(img.at(1, 1), RGB(255, 255, 255));
    RECT ink = inkbox(img, RGB(255, 0, 0));
    ASSERT_GE(ink.right, ink.left) << "no percentage written";
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);   // rotated text
    EXPECT_LT(std::abs((ink.top + ink.bottom) / 2 - h / 2), 6);
    // Ends the subclassing before the window is destroyed and bar goes out of scope.
    bar.detach();
    DestroyWindow(s);
}

TEST_F(progress, cancelonlysetstheflag)
{
    // Esc and Enter turn into commands only through a loop's dialog key handling, so the dialog is
    // registered for the length of the test.
    apploop.adddlg(p.wnd);
    HWND button = GetDlgItem(p.wnd, IDCANCEL);
    const struct {
        const char* name;
        void (*act)(HWND dlg, HWND button);
    } cases[] = {
        { "Cancel button", [](HWND, HWND b) { SendMessageA(b, BM_CLICK, 0, 0); } },
        { "Esc", [](HWND, HWND b) { wt::key(b, VK_ESCAPE); } },
        { "Enter", [](HWND, HWND b) { wt::key(b, VK_RETURN); } },
        { "close box", [](HWND d, HWND) { SendMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        cancelled = 0;
        c.act(p.wnd, button);
        // Pumps for up to two seconds, as a key may take effect only once messages are dispatched.
        // The dialog must stay visible: cancelling sets the flag and does not close it.
        EXPECT_TRUE(wt::pumpuntil([&] { return cancelled == 1; }, 2000));
        EXPECT_TRUE(IsWindowVisible(p.wnd));
    }
    apploop.removedlg(p.wnd);
}

TEST_F(progress, closeenablestheowneragain)
{
    p.disableowner(0);
    EXPECT_FALSE(IsWindowEnabled(owner.wnd));
    // close resets the stored gauge handle to 0, so both handles are kept to test the windows
    // afterwards.
    HWND d = p.wnd, gauge = p.gauge().wnd;
    EXPECT_TRUE(p.gauge().isattached());
    p.close();
    EXPECT_TRUE(IsWindowEnabled(owner.wnd));
    EXPECT_FALSE(IsWindow(d));
    EXPECT_FALSE(IsWindow(gauge));
    EXPECT_EQ(p.gauge().wnd, (HWND)0);
}

// The same dialog made again for the next operation starts empty, not at
// the percentage the last one ended with.
TEST_F(progress, madeagainstartsatnothing)
{
    p.gauge().setpercent(100);
    p.close();
    wt::expectleave("progress dialog made again");
    ASSERT_TRUE(p.create());
    ShowWindow(p.wnd, SW_SHOW);
    wt::pumpfor(50);
    EXPECT_EQ(p.gauge().percent, 0);
    wt::image img;
    ASSERT_TRUE(wt::grabclient(p.gauge().wnd, &img));
    // Both points would be green at 100 percent, and both lie away from the centred text.
    EXPECT_EQ(img.at(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(img.at(img.width / 4, img.height - 2), RGB(255, 255, 255));
}

TEST_F(progress, linesandtitlearecutcleanly)
{
    std::string longline(600, 'l');
    p.settitle("Building %s", "setup");
    p.setline1("%s", longline.c_str());
    p.setline2("File %d of %d", 3, 9);
    p.setcancel("&Stop");
    EXPECT_EQ(wt::text(p.wnd), "Building setup");
    // 600 characters are cut to 511.
    EXPECT_EQ(wt::itemtext(p.wnd, idc_progline1), std::string(511, 'l'));
    EXPECT_EQ(wt::itemtext(p.wnd, idc_progline2), "File 3 of 9");
    EXPECT_EQ(wt::itemtext(p.wnd, IDCANCEL), "&Stop");
    // Without an icon its item is hidden.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(p.wnd, idc_progicon)));
}

TEST_F(progress, keepactivekeepsthecaptionactive)
{
    // A row across the caption as the dialog painted it.
    auto caption = [&] {
        wt::image img;
        wt::grabwindow(p.wnd, &img);
        std::vector<COLORREF> row;
        // Halfway down the caption. Only the right half is sampled, stopping 40 pixels short of
        // the edge to leave out the close box.
        int y = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = img.width / 2; x < img.width - 40; x += 4)
            row.push_back(img.at(x, y));
        return row;
    };
    // The activation messages are sent directly: whether this process is in
    // front of the other tests' must not matter.
    SetActiveWindow(owner.wnd);
    ASSERT_EQ(GetActiveWindow(), owner.wnd);
    SendMessageA(p.wnd, WM_NCACTIVATE, TRUE, 0);
    auto active = caption();
    p.keepactive = 0;
    SendMessageA(p.wnd, WM_NCACTIVATE, FALSE, 0);
    auto inactive = caption();
    // The two states must look different, or the last comparison would prove nothing.
    ASSERT_NE(active, inactive);
    p.keepactive = 1;
    // Activates first, so the caption is drawn active again before the deactivation that
    // keepactive has to override.
    SendMessageA(p.wnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(p.wnd, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(caption(), active);
}

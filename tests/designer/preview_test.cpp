// The install-screen preview on the 1024 x 768 display: where the picture
// buttons go, the window's size from the wallpaper, the gradient's corners,
// the shadow's offset, a press released off a button, and the gauge.
#include "appfix.h"
#include "ctlhost.h"
#include "dcontext.h"
#include "instscr.h"
#include "pictures.h"
#include "scrwnd.h"

#include <memory>
#include <string>

namespace {

class counting : public ictrller {
public:
    int metafile(varpath*) override { return 0; }
    int wallpaper(varpath* p) override { return !paper.empty() && p->set(paper.c_str()); }
    int bitmap(varpath*) override { return 0; }
    void exit(HWND) override { exits++; }
    void help(HWND) override { helps++; }
    void minimize() override { minimizes++; }
    const char* title() override { return "Preview"; }
    HICON icon() override { return 0; }
    HINSTANCE module() override { return GetModuleHandleA(0); }
    LRESULT wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
    {
        return DefWindowProcA(h, msg, wp, lp);
    }
    std::string paper;
    int exits = 0, helps = 0, minimizes = 0;
};

class preview : public appfixture {
protected:
    void SetUp() override
    {
        appfixture::SetUp();
        // The screen window covers the display and takes the foreground: the
        // real input of other test programs must not land on it.
        display.reset(new realinput);
        screen.gauge.enabled = 0;
    }
    void TearDown() override
    {
        view.end();
        display.reset();
        appfixture::TearDown();
    }
    bool start()
    {
        if (screen.gauge.enabled)
            wt::expectleave("gauge");
        if (!view.start(&ctl))
            return false;
        UpdateWindow(view.window.wnd);
        for (picbtn& b : view.buttons)
            if (b.wnd)
                UpdateWindow(b.wnd);
        return true;
    }
    RECT rectof(HWND h)
    {
        RECT r = {};
        GetWindowRect(h, &r);
        return r;
    }
    std::unique_ptr<realinput> display;
    instscr screen;
    counting ctl;
    scrpreview view { &screen };
};

// The bounding box of the pixels that differ from the background colour.
RECT inked(const wt::image& img, COLORREF background)
{
    RECT r = { img.width, img.height, -1, -1 };
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++)
            if (img.at(x, y) != background) {
                r.left = x < r.left ? x : r.left;
                r.top = y < r.top ? y : r.top;
                r.right = x > r.right ? x : r.right;
                r.bottom = y > r.bottom ? y : r.bottom;
            }
    return r;
}

bool closeto(COLORREF a, COLORREF b, int tolerance)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance
        && abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}

TEST_F(preview, buttonsgowherethescreensthousandthssay)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    ASSERT_TRUE(start());
    RECT client;
    GetClientRect(view.window.wnd, &client);
    POINT origin = { 0, 0 };
    ClientToScreen(view.window.wnd, &origin);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 768);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    RECT exit = rectof(view.buttons[0].wnd);
    EXPECT_EQ(exit.left, 937);
    EXPECT_EQ(exit.top, 713);
    EXPECT_EQ(exit.right - exit.left, 63);
    EXPECT_EQ(exit.bottom - exit.top, 39);
    // The others above it, in their own rows.
    RECT help = rectof(view.buttons[1].wnd), minz = rectof(view.buttons[2].wnd);
    EXPECT_EQ(help.left, 937);
    EXPECT_LT(help.bottom, exit.top);
    EXPECT_LT(minz.bottom, help.top);
    // A disabled button has no window.
    view.end();
    screen.helpbtn.enabled = 0;
    ASSERT_TRUE(start());
    EXPECT_EQ(view.buttons[1].wnd, (HWND)0);
    EXPECT_NE(view.buttons[2].wnd, (HWND)0);
    // On the display the button shows its picture (the cross at its centre),
    // above the screen window.
    wt::image img;
    // Other tests' windows may cover the spot for a while in a full run.
    bool seen = wt::pumpuntil([&] {
        return wt::grabscreen(0, &img) && img.at(968, 732) == RGB(192, 0, 0);
    }, 30000);
    EXPECT_TRUE(seen);
    wt::writebmp(img, wt::shotpath("preview.bmp").c_str());
}

struct sizerow {
    int width, height;
    RECT expected;
};

TEST_F(preview, sameaswallpapertakesthebitmapssize)
{
    const sizerow rows[] = {
        { 640, 480, { 192, 144, 832, 624 } },
        { 1100, 800, { 0, 0, 1024, 768 } },
    };
    screen.sizemode = instscr::aswallpaper;
    screen.wallkind = instscr::walltiled;
    for (const sizerow& r : rows) {
        SCOPED_TRACE(std::to_string(r.width));
        ctl.paper = path("paper.bmp");
        ASSERT_TRUE(makebitmap(ctl.paper, r.width, r.height, RGB(0, 128, 0)));
        ASSERT_TRUE(start());
        RECT w = rectof(view.window.wnd);
        EXPECT_EQ(w.left, r.expected.left);
        EXPECT_EQ(w.top, r.expected.top);
        EXPECT_EQ(w.right, r.expected.right);
        EXPECT_EQ(w.bottom, r.expected.bottom);
        // The tiled wallpaper covers the client.
        wt::image img;
        ASSERT_TRUE(wt::grabclient(view.window.wnd, &img));
        EXPECT_EQ(img.at(0, 0), RGB(0, 128, 0));
        EXPECT_EQ(img.at(img.width / 3, img.height / 5), RGB(0, 128, 0));
        view.end();
    }
    // Without the bitmap there is no window.
    ctl.paper = path("missing.bmp");
    EXPECT_FALSE(view.start(&ctl));
    view.end();
    EXPECT_EQ(view.window.wnd, (HWND)0);
}

TEST_F(preview, gradientcornershavetheircolours)
{
    screen.corners[0] = RGB(255, 0, 0);
    screen.corners[1] = RGB(0, 255, 0);
    screen.corners[2] = RGB(0, 0, 255);
    screen.corners[3] = RGB(255, 255, 255);
    screen.exitbtn.enabled = screen.helpbtn.enabled = screen.minbtn.enabled = 0;
    ASSERT_TRUE(start());
    wt::image img;
    ASSERT_TRUE(wt::grabclient(view.window.wnd, &img));
    ASSERT_EQ(img.width, 1024);
    // One cell of 16 pixels changes a channel by at most 255 * 16 / 768.
    const int cell = 255 * 16 / 768 + 2;
    EXPECT_TRUE(closeto(img.at(0, 0), screen.corners[0], cell));
    EXPECT_TRUE(closeto(img.at(1023, 0), screen.corners[1], cell));
    EXPECT_TRUE(closeto(img.at(0, 767), screen.corners[2], cell));
    EXPECT_TRUE(closeto(img.at(1023, 767), screen.corners[3], cell));
    // Cells: 16 pixels of one colour in a row.
    EXPECT_EQ(img.at(0, 0), img.at(15, 15));
    EXPECT_NE(img.at(0, 0), img.at(512, 384));
}

// The shadow is the same text a millimetre of the device down and right.
TEST_F(preview, shadowliesonemillimetreoff)
{
    for (COLORREF& c : screen.corners)
        c = RGB(0, 0, 128);
    screen.exitbtn.enabled = screen.helpbtn.enabled = screen.minbtn.enabled = 0;
    screen.texts.clear();
    gtnode* t = new gtnode;
    t->x = 100;
    t->y = 100;
    t->w = 300;
    t->h = 100;
    t->text.set("Shadow");
    screen.texts.append(t);
    RECT box[3];
    for (int effect : { 0, 2, 1 }) {
        t->effect = effect;
        ASSERT_TRUE(start());
        wt::image img;
        ASSERT_TRUE(wt::grabclient(view.window.wnd, &img));
        box[effect] = inked(img, RGB(0, 0, 128));
        view.end();
    }
    HDC dc = GetDC(0);
    int dx = (int)((double)GetDeviceCaps(dc, HORZRES) / GetDeviceCaps(dc, HORZSIZE) + 0.5);
    int dy = (int)((double)GetDeviceCaps(dc, VERTRES) / GetDeviceCaps(dc, VERTSIZE) + 0.5);
    ReleaseDC(0, dc);
    ASSERT_GT(box[0].right, box[0].left);
    EXPECT_EQ(box[2].left, box[0].left);
    EXPECT_EQ(box[2].top, box[0].top);
    EXPECT_EQ(box[2].right, box[0].right + dx);
    EXPECT_EQ(box[2].bottom, box[0].bottom + dy);
    EXPECT_EQ(box[1].right, box[0].right + dx / 2);
    EXPECT_EQ(box[1].bottom, box[0].bottom + dy / 2);
}

TEST_F(preview, gaugeshowsfixedbarsuntilticked)
{
    screen.gauge.enabled = 1;
    ASSERT_TRUE(start());
    ASSERT_NE(view.gauge.wnd, (HWND)0);
    EXPECT_EQ(view.gauge.ram.percent, 77);
    EXPECT_EQ(view.gauge.cpu.percent, 90);
    EXPECT_EQ(view.gauge.ram.fill, screen.gauge.ramcolour);
    // Its centre is the gauge's point of the screen.
    RECT g = rectof(view.gauge.wnd);
    POINT c = view.toscreen(screen.gauge.x, screen.gauge.y);
    EXPECT_LE(abs((g.left + g.right) / 2 - c.x), 1);
    EXPECT_LE(abs((g.top + g.bottom) / 2 - c.y), 1);
    view.tick();
    EXPECT_GE(view.gauge.ram.percent, 70);
    EXPECT_LE(view.gauge.ram.percent, 100);
    EXPECT_GE(view.gauge.cpu.percent, 70);
    EXPECT_LE(view.gauge.cpu.percent, 100);
    EXPECT_EQ(view.gauge.animating, 0);
    // A second tick right after the first changes nothing.
    view.gauge.ram.setpercent(1);
    view.tick();
    EXPECT_EQ(view.gauge.ram.percent, 1);
}

// A person's mouse: pressed on the exit button, moved off and released
// there, nothing runs; moved back on before the release, the exit runs.
TEST_F(preview, apressreleasedoffthebuttonrunsnothing)
{
    ASSERT_TRUE(start());
    HWND b = view.buttons[0].wnd;
    RECT r = rectof(b);
    POINT on = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    POINT off = { r.left - 40, on.y };
    realinput in;
    ASSERT_TRUE(in.locked());
    auto reaches = [&](int state) {
        return wt::pumpuntil([&] { return view.buttons[0].state == state; }, 2000);
    };
    // One press: the exits it ran, or -1 when the display was not ours.
    auto press = [&](bool back) {
        ctl.exits = 0;
        // A press an earlier attempt lost leaves nothing behind.
        if (view.buttons[0].state != picbtn::up) {
            view.buttons[0].state = picbtn::up;
            ReleaseCapture();
        }
        SetWindowPos(view.window.wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(view.window.wnd);
        view.raise();
        wt::pumpfor(100);
        if (WindowFromPoint(on) != b)
            return -1;
        in.moveto(on);
        in.button(true);
        if (!reaches(picbtn::pressed))
            return -1;
        in.moveto(off);
        if (!reaches(picbtn::pressedoff))
            return -1;
        if (back) {
            in.moveto(on);
            if (!reaches(picbtn::pressed))
                return -1;
        }
        in.button(false);
        if (!reaches(picbtn::up))
            return -1;
        wt::pumpfor(50);
        return ctl.exits;
    };
    int offrelease = -1, backrelease = -1;
    for (int attempt = 0; attempt < 10 && (offrelease < 0 || backrelease < 0); attempt++) {
        if (offrelease < 0)
            offrelease = press(false);
        else
            backrelease = press(true);
        in.releaseall();
    }
    int done = (offrelease >= 0) + (backrelease >= 0);
    EXPECT_EQ(offrelease, 0);
    EXPECT_EQ(backrelease, 1);
    ASSERT_EQ(done, 2) << "the display could not be had for real input";
    EXPECT_EQ(ctl.helps, 0);
    EXPECT_EQ(ctl.minimizes, 0);
}

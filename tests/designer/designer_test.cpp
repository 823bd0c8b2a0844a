// The install-screen designer: its pages on the display, the OK check, the
// style bits, a change of kind, the text list, Natural Width and Best H, and
// Test twice.
#include "appfix.h"
#include "appres.h"
#include "ctlhost.h"
#include "editscr.h"
#include "failnew.h"
#include "instscr.h"
#include "mainframe.h"
#include "layout.h"
#include "pictures.h"
#include "zqdoc.h"
#include "../../window/resource.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Drives the designer dialog through the frame's command. A test queues its steps with wt::expect
// first, then sends CM_EDITSCREEN, and checks the document and the values its steps collected once
// that call is back.
class designer : public appfixture {
protected:
    void SetUp() override
    {
        appfixture::SetUp();
        openfresh();
    }
    // Sent and not posted: the call returns after the dialog has closed, so the locals the steps
    // capture by reference are still alive while they run.
    void command(int id) { SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Fetched from the document at each use, so no test holds on to a screen across an edit.
    instscr* scr() { return thedoc.screen; }
    // The screen's texts replaced by ones of these words.
    void settexts(std::initializer_list<const char*> words)
    {
        // Appending keeps the order of the words, so a word's position is also its line in the
        // dialog's list. The new nodes are left to the list.
        scr()->texts.clear();
        for (const char* t : words) {
            gtnode* n = new gtnode;
            n->text.set(t);
            scr()->texts.append(n);
        }
    }
};

// In the order of the enum below, whose values are the tab positions gotab works with; the two
// have to change together.
const char* const pagenames[] = { "Window", "Wall Paper", "Text", "Metafile", "Bitmap", "Buttons",
    "Gauge" };
enum { window = 0, wallpaper, texts, metafile, bitmap, buttons, gauge };

// A click on the tab of a page, as the mouse gives it.
void gotab(HWND dlg, int page)
{
    HWND t = GetDlgItem(dlg, 199);
    RECT r;
    GetClientRect(t, &r);
    // A tab takes 142 thousandths of the strip, so seven fill 994. On a strip 500 wide w is 71,
    // and page 2 is clicked at 2 * 71 + 35 = 177, the middle of its tab.
    int w = MulDiv(r.right, 142, 1000);
    SendMessageA(t, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(page * w + w / 2, 4));
}

// Asks the strip itself, so a refused change shows as the old index.
int curtab(HWND dlg)
{
    return (int)SendDlgItemMessageA(dlg, 199, WM_USER + 4, 0, 0);
}

// The preview window of this process (other test programs may show theirs).
HWND ourpreview()
{
    // EnumThreadWindows wants a plain function, hence the static member; the result travels
    // through the LPARAM.
    struct finder {
        static BOOL CALLBACK each(HWND h, LPARAM lp)
        {
            char cls[32] = "";
            GetClassNameA(h, cls, sizeof cls);
            if (!strcmp(cls, "wndclasszqbk")) {
                *(HWND*)lp = h;
                // Ends the search at the first match. With no match found stays 0, which the tests
                // read as no preview.
                return FALSE;
            }
            return TRUE;
        }
    };
    HWND found = 0;
    EnumThreadWindows(GetCurrentThreadId(), finder::each, (LPARAM)&found);
    return found;
}

// Every window of this thread painted now, for a screenshot.
void paintall()
{
    struct painter {
        static BOOL CALLBACK each(HWND h, LPARAM)
        {
            // Without an invalidate flag this paints just the areas already marked as needing it,
            // in child windows too, and does so before it returns.
            RedrawWindow(h, 0, 0, RDW_UPDATENOW | RDW_ALLCHILDREN);
            return TRUE;
        }
    };
    EnumThreadWindows(GetCurrentThreadId(), painter::each, 0);
    wt::pumpfor(200);
}

// A missing control counts as not visible, and so does one whose page is hidden.
bool visible(HWND dlg, int id)
{
    HWND h = GetDlgItem(dlg, id);
    return h && IsWindowVisible(h);
}

// LB_SETCURSEL sends the parent no notification, so the LBN_SELCHANGE a user's click would cause
// is sent by hand; otherwise the dialog would not learn of the new line.
void pickline(HWND dlg, int id, int line)
{
    HWND l = GetDlgItem(dlg, id);
    SendMessageA(l, LB_SETCURSEL, (WPARAM)line, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)l);
}

}

// Each page shows on its tab with its caption, nothing of it lies outside
// the frame or over another control; a screenshot of each is kept.
TEST_F(designer, everypageshowsonitstabunclipped)
{
    // The width and height fields appear only for this mode, so they take part in the check of the
    // first page.
    scr()->sizemode = instscr::specified;
    std::vector<int> tabs;
    std::vector<std::vector<std::string>> faults(7);
    std::vector<step> s;
    for (int p = 0; p < 7; p++) {
        // The page number is captured by value, since the loop is over when the steps run. The
        // click has a step of its own and the look at the page comes in the next.
        s.push_back([p](HWND d) { gotab(d, p); });
        s.push_back([&, p](HWND d) {
            tabs.push_back(curtab(d));
            faults[(size_t)p] = clipped(d, GetDlgItem(d, 199), { IDOK, IDCANCEL, 101, 102 });
            shoot(d, ("designer-" + std::to_string(p) + ".bmp").c_str());
        });
    }
    s.push_back([](HWND d) { wt::click(d, IDCANCEL); });
    wt::expect(steps(s), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_EQ(tabs, (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6 }));
    // The first fault is read only when the expectation fails, that is when the list has one; an
    // empty list is never indexed.
    for (int p = 0; p < 7; p++)
        EXPECT_TRUE(faults[(size_t)p].empty()) << pagenames[p] << ": " << faults[(size_t)p][0];
}

// One case of the OK check; refused says that both Test and OK must turn the settings down.
struct okrow {
    int sizemode, wallkind;
    bool refused;
};

TEST_F(designer, sameaswallpaperwantsabitmaponokandontest)
{
    // The test screen covers the display: no real input of another program
    // may land on it meanwhile.
    realinput display;
    // The file exists and its path is set in every row, so it is the wallpaper kind and not a
    // missing file that gets the first row refused.
    std::string paper = path("paper.bmp");
    ASSERT_TRUE(makebitmap(paper, 64, 48, RGB(10, 20, 30)));
    const okrow rows[] = { { 2, 0, true }, { 2, 1, false }, { 0, 0, false } };
    for (const okrow& r : rows) {
        SCOPED_TRACE(std::to_string(r.sizemode) + "/" + std::to_string(r.wallkind));
        scr()->sizemode = r.sizemode;
        scr()->wallkind = r.wallkind;
        scr()->wallpaper.file.set(paper.c_str());
        // With the gauge off the preview needs no expectleave, unlike in testrunstwice.
        scr()->gauge.enabled = 0;
        std::string oktext, testtext;
        bool previewed = false, open = false;
        if (r.refused) {
            // The answer to the message box is arranged before the click that raises it, because
            // the click does not come back while the box is up.
            wt::expect(steps({ [&](HWND d) { answerbox(&testtext); wt::click(d, 102); },
                [&](HWND d) {
                    // Read one step after Test was refused: no preview may have appeared.
                    previewed = ourpreview() != 0;
                    answerbox(&oktext);
                    wt::click(d, IDOK);
                },
                [&](HWND d) { open = IsWindow(d); wt::click(d, IDCANCEL); } }),
                "Installation Screen");
        } else {
            wt::expect(steps({ [&](HWND d) { wt::click(d, 102); },
                [&](HWND d) {
                    HWND p = ourpreview();
                    // A running test shows the preview and disables the dialog behind it.
                    previewed = p && IsWindowVisible(p) && !IsWindowEnabled(d);
                    // Posted, so this step is finished before the key ends the preview; the OK
                    // click follows in the next step.
                    PostMessageA(p, WM_KEYDOWN, VK_SPACE, 0);
                },
                [](HWND d) { wt::click(d, IDOK); } }), "Installation Screen");
        }
        // An accepted OK counts as one edit of the document; a refused one followed by Cancel adds
        // none.
        int before = edits();
        command(CM_EDITSCREEN);
        const char* msg = "You say window should be as big as wall paper which has never been specified";
        if (r.refused) {
            EXPECT_EQ(testtext, msg);
            EXPECT_EQ(oktext, msg);
            EXPECT_FALSE(previewed);
            EXPECT_TRUE(open);
            EXPECT_EQ(edits(), before);
        } else {
            EXPECT_TRUE(previewed);
            EXPECT_EQ(edits(), before + 1);
        }
    }
}

// The boxes left checked and the exact style they must produce.
struct stylerow {
    std::vector<int> checked;
    DWORD style;
};

TEST_F(designer, thestyleisthecheckedboxes)
{
    // The empty row shows that clearing the boxes clears every bit set beforehand. In the third
    // row 508, 502 and 505 together give popup, system menu and thick frame.
    const stylerow rows[] = {
        { {}, 0 },
        { { 501 }, WS_CAPTION },
        { { 508, 502, 505 }, WS_POPUP | WS_SYSMENU | WS_THICKFRAME },
        { { 503, 504 }, WS_MAXIMIZEBOX | WS_MINIMIZEBOX },
    };
    for (const stylerow& r : rows) {
        // Every bit set first, so that each box starts checked.
        scr()->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX
            | WS_THICKFRAME;
        int allchecked = 1;
        wt::expect(steps({ [&](HWND d) {
                for (int id : { 508, 501, 502, 503, 504, 505 }) {
                    // Each box is read before it is cleared; a single unchecked one turns the
                    // result to 0 for good.
                    allchecked &= IsDlgButtonChecked(d, id) == BST_CHECKED;
                    CheckDlgButton(d, id, BST_UNCHECKED);
                }
                for (int id : r.checked)
                    CheckDlgButton(d, id, BST_CHECKED);
            },
            [](HWND d) { wt::click(d, IDOK); } }), "Installation Screen");
        command(CM_EDITSCREEN);
        EXPECT_TRUE(allchecked);
        EXPECT_EQ(scr()->style, r.style);
    }
    // Either bit of the caption checks its box.
    scr()->style = WS_BORDER;
    // No button state has the value -1, so a step that never ran fails the test. WS_BORDER is one
    // of the two bits that make up WS_CAPTION.
    int caption = -1;
    wt::expect(steps({ [&](HWND d) {
        caption = IsDlgButtonChecked(d, 501);
        wt::click(d, IDCANCEL);
    } }), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_EQ(caption, BST_CHECKED);
}

TEST_F(designer, sizepageshowsonlyforspecifiedsizes)
{
    scr()->sizemode = instscr::fullscreen;
    // Each flag starts at the value that fails, so a step that is skipped cannot pass.
    bool before = true, after = false, width = false;
    wt::expect(steps({ [&](HWND d) {
            before = visible(d, 510);
            choose(d, 506, instscr::specified);
            after = visible(d, 510) && visible(d, 511);
            // A width of 0 is refused on OK with a message box, whose text is not kept here. The
            // next step finds the dialog still open and enters a width that is accepted.
            enter(d, 510, "0");
            answerbox(nullptr);
            wt::click(d, IDOK);
        },
        [&](HWND d) {
            width = IsWindow(d) != 0;
            enter(d, 510, "640");
            wt::click(d, IDOK);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(width);
    EXPECT_EQ(scr()->sizemode, instscr::specified);
    EXPECT_EQ(scr()->width, 640);
}

TEST_F(designer, bestheightfollowstheplaceablebounds)
{
    std::string wmf = path("pict.wmf");
    ASSERT_TRUE(makemetafile(wmf, 200, 100));
    scr()->metafile.path.set(wmf.c_str());
    // This stored width would give a height of 50. The expected 200 comes from the typed one: 400
    // * 100 / 200, the proportions of the file's bounds.
    scr()->metafile.w = 100;
    std::string h;
    wt::expect(steps({ [](HWND d) { gotab(d, metafile); },
        [&](HWND d) {
            // The typed width is committed by Best H; the typed height is not.
            enter(d, 706, "400");
            enter(d, 707, "7");
            wt::click(d, 708);
            // The 7 typed as height has been replaced by the computed value.
            h = wt::itemtext(d, 707);
            wt::click(d, IDOK);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_EQ(h, "200");
    EXPECT_EQ(scr()->metafile.w, 400);
    EXPECT_EQ(scr()->metafile.h, 200);
}

TEST_F(designer, anegativekeypixelisrefused)
{
    std::string text;
    int tab = -1;
    wt::expect(steps({ [](HWND d) { gotab(d, bitmap); },
        [&](HWND d) {
            enter(d, 805, "-1");
            // Leaving the page checks its fields, so the box comes up during the tab click and its
            // answer has to be ready before.
            answerbox(&text);
            gotab(d, buttons);
        },
        [&](HWND d) {
            // The strip has to be back on, or still on, the page with the bad number.
            tab = curtab(d);
            wt::click(d, IDCANCEL);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_EQ(text, "Invalid data");
    EXPECT_EQ(tab, bitmap);
}

// A change of kind keeps what was typed on the sub-page being left: the
// tiled wallpaper's file shows on the stretched page, and a number the
// fitted bitmap page refuses keeps its page and the combo on "Fitted".
TEST_F(designer, switchingthekindkeepswhatwastyped)
{
    // Only a path: the file is never made, and OK accepts its name all the same.
    std::string paper = path("typed.bmp");
    std::string shownfile, text;
    int placement = -1;
    bool stillthere = false;
    wt::expect(steps({ [](HWND d) { gotab(d, wallpaper); },
        [&](HWND d) {
            choose(d, 601, instscr::walltiled);
            enter(d, 610, paper.c_str());
            choose(d, 601, instscr::wallstretched);
            // Both kinds use id 610 for the file, so after the change this reads the stretched
            // page's field.
            shownfile = wt::itemtext(d, 610);
            gotab(d, bitmap);
        },
        [&](HWND d) {
            choose(d, 807, gadbmp::fitted);
            enter(d, 812, "wide");
            answerbox(&text);
            // "wide" is no number, so the sub-page refuses to be left and the combo, already moved
            // by the choice, has to return to "Fitted".
            choose(d, 807, gadbmp::centred);
        },
        [&](HWND d) {
            placement = (int)SendDlgItemMessageA(d, 807, CB_GETCURSEL, 0, 0);
            stillthere = visible(d, 812);
            enter(d, 812, "250");
            // Now the change goes through. The 250 sits on the page being left, so finding it in
            // the document shows that leaving committed it.
            choose(d, 807, gadbmp::centred);
            wt::click(d, IDOK);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_EQ(shownfile, paper);
    EXPECT_EQ(scr()->wallkind, instscr::wallstretched);
    EXPECT_STREQ(scr()->wallpaper.file.get(), paper.c_str());
    EXPECT_EQ(text, "Invalid data");
    EXPECT_EQ(placement, gadbmp::fitted);
    EXPECT_TRUE(stillthere);
    EXPECT_EQ(scr()->bitmap.placement, gadbmp::centred);
    EXPECT_EQ(scr()->bitmap.w, 250);
}

TEST_F(designer, deletingtextsmovesthecurrentone)
{
    settexts({ "one", "two", "three" });
    std::string second, emptied;
    // List boxes answer -1 for no selection, so -2 marks a value that was never read.
    int cur = -2, none = -2;
    std::vector<int> buttonsafter;
    wt::expect(steps({ [](HWND d) { gotab(d, texts); },
        [&](HWND d) {
            pickline(d, 401, 2);
            wt::click(d, 404);
            cur = (int)SendDlgItemMessageA(d, 401, LB_GETCURSEL, 0, 0);
            second = wt::itemtext(d, 405);
            wt::click(d, 404);
            wt::click(d, 404);
            none = (int)SendDlgItemMessageA(d, 401, LB_GETCOUNT, 0, 0);
            emptied = wt::itemtext(d, 405);
            // With the list empty there is nothing to delete, edit or measure, so these controls
            // must be disabled.
            for (int id : { 404, 410, 411, 405 })
                buttonsafter.push_back(IsWindowEnabled(GetDlgItem(d, id)));
            wt::click(d, IDOK);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    EXPECT_EQ(cur, 1);
    EXPECT_EQ(second, "two");
    EXPECT_EQ(none, 0);
    EXPECT_EQ(emptied, "");
    EXPECT_EQ(buttonsafter, (std::vector<int>{ 0, 0, 0, 0 }));
    EXPECT_EQ(scr()->texts.count(), 0);
}

// The width GDI gives the text in the screen's font, in thousandths of the
// screen's width: measured here without the designer's own code.
int gdiwidth(const char* text, const char* face, int h, int bold, int italic)
{
    RECT screen;
    GetClientRect(GetDesktopWindow(), &screen);
    HDC dc = GetDC(GetDesktopWindow());
    HFONT f = CreateFontA(MulDiv(h, screen.bottom, 1000), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
        italic ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, f);
    SIZE sz = { 0, 0 };
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &sz);
    SelectObject(dc, old);
    DeleteObject(f);
    ReleaseDC(GetDesktopWindow(), dc);
    return MulDiv(sz.cx, 1000, screen.right);
}

// Natural Width measures what was typed: a new text and height count, the
// typed width does not; the new text is the list's line at once.
TEST_F(designer, naturalwidthreplacesatypedwidth)
{
    settexts({ "old" });
    std::string w, line;
    wt::expect(steps({ [](HWND d) { gotab(d, texts); },
        [&](HWND d) {
            enter(d, 405, "renamed");
            enter(d, 414, "200");       // the height counts
            enter(d, 415, "5");         // the typed width does not
            wt::click(d, 411);
            w = wt::itemtext(d, 415);
            char buf[64] = "";
            SendDlgItemMessageA(d, 401, LB_GETTEXT, 0, (LPARAM)buf);
            line = buf;
            wt::click(d, IDOK);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    gtnode* t = scr()->texts.first();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->text.text(), "renamed");
    EXPECT_EQ(line, "renamed");
    EXPECT_EQ(t->h, 200);
    int expected = gdiwidth("renamed", t->font.text(), 200, t->bold, t->italic);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(w, std::to_string(expected));
    EXPECT_EQ(t->w, expected);
}

// A copy of the screen that could not be made whole is never edited: the
// author is told, and the project keeps every text.
TEST_F(designer, ascreencopyshortofmemoryisrefused)
{
    std::string big(777, 'x');
    settexts({ "one", big.c_str(), "three" });
    std::string text;
    wt::expect([&](HWND d, int) {
        text = wt::itemtext(d, 0xFFFF);
        if (text.empty())
            text = wt::text(d);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
        return 0;
    }, "message box");
    failarraysof = big.size() + 1;
    command(CM_EDITSCREEN);
    failarraysof = 0;
    EXPECT_EQ(text, "Fatal error: Out of memory");
    ASSERT_EQ(scr()->texts.count(), 3);
    EXPECT_STREQ(scr()->texts.nodeat(1)->text.text(), big.c_str());
    EXPECT_FALSE(thedoc.modified());
}

TEST_F(designer, insertandappendaddthedefaulttext)
{
    settexts({});
    std::vector<std::string> lines;
    wt::expect(steps({ [](HWND d) { gotab(d, texts); },
        [&](HWND d) {
            // The appended text becomes the current one, so the typing below changes it and not
            // another.
            wt::click(d, 403);
            enter(d, 405, "first");
            wt::click(d, 402);      // before the current one
            int n = (int)SendDlgItemMessageA(d, 401, LB_GETCOUNT, 0, 0);
            for (int i = 0; i < n; i++) {
                char buf[64] = "";
                SendDlgItemMessageA(d, 401, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
                lines.push_back(buf);
            }
            wt::click(d, IDOK);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    // The default text stands first and the typed one second, which proves that 402 inserted
    // before the current line.
    EXPECT_EQ(lines, (std::vector<std::string>{ "Corvane Installer", "first" }));
    ASSERT_EQ(scr()->texts.count(), 2);
    EXPECT_STREQ(scr()->texts.nodeat(1)->text.text(), "first");
}

// A key ends the first test and a click the second: the preview's window
// classes are there for the second one.
TEST_F(designer, testrunstwice)
{
    // The test screen covers the display: no real input of another program
    // may land on it meanwhile.
    realinput display;
    scr()->gauge.enabled = 1;
    std::vector<int> shown, enabledafter;
    auto showing = [](HWND d) {
        HWND p = ourpreview();
        return p && IsWindowVisible(p) && !IsWindowEnabled(d);
    };
    // Announced again before each click on Test, since the gauge is enabled in this test and the
    // preview runs twice.
    wt::expect(steps({ [](HWND d) { wt::expectleave("gauge"); wt::click(d, 102); },
        [&](HWND d) {
            shown.push_back(showing(d));
            HWND p = ourpreview();
            paintall();
            wt::image img;
            // The picture is a by-product: if the screen cannot be read, the test goes on without
            // it.
            if (wt::grabscreen(0, &img))
                wt::writebmp(img, wt::shotpath("preview-test.bmp").c_str());
            PostMessageA(p, WM_KEYDOWN, VK_SPACE, 0);
        },
        [&](HWND d) {
            // The first test is over when the dialog accepts input again and no preview window is
            // left.
            enabledafter.push_back(IsWindowEnabled(d) && !ourpreview());
            wt::expectleave("gauge");
            wt::click(d, 102);
        },
        [&](HWND d) {
            shown.push_back(showing(d));
            // The second test is ended by the mouse, to cover the other way out.
            PostMessageA(ourpreview(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        },
        [&](HWND d) {
            enabledafter.push_back(IsWindowEnabled(d) && !ourpreview());
            wt::click(d, IDCANCEL);
        } }), "Installation Screen");
    command(CM_EDITSCREEN);
    // Comparing whole lists also catches a step that never ran, as an entry would be absent.
    EXPECT_EQ(shown, (std::vector<int>{ 1, 1 }));
    EXPECT_EQ(enabledafter, (std::vector<int>{ 1, 1 }));
}

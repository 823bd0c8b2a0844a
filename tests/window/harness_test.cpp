// The dialog harness itself: an expectleave answer goes to the dialog made
// next, shown or not, and one that no dialog took is never handed on to a
// dialog that shows: that fails the test at once.
#include "testwin.h"
#include "testsupport.h"
#include "dlgbox.h"

#include <gtest/gtest-spi.h>

typedef winfixture harness;

namespace {

class plain : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM, LPARAM) override { return msg == WM_INITDIALOG; }
};

}

// A dialog of the test's own that never shows uses its answer, and the next
// dialog gets its own (it used to take the left one and go unanswered).
TEST_F(harness, aleaveanswergoestothedialogmadenext)
{
    plain own, next;
    wt::expectleave("hidden own dialog");
    ASSERT_TRUE(own.create("TESTKEYS"));
    EXPECT_EQ(wt::pending(), 0);
    bool answered = false;
    wt::expect([&answered](HWND dlg, int) {
        answered = true;
        DestroyWindow(dlg);
        return 0;
    }, "next dialog");
    ASSERT_TRUE(next.create("TESTKEYS"));
    HWND h = next.wnd;
    ShowWindow(h, SW_SHOW);
    EXPECT_TRUE(wt::pumpuntil([&] { return !IsWindow(h); }, 20000));
    EXPECT_TRUE(answered);
    DestroyWindow(own.wnd);
}

// A dialog made earlier shows while a leave answer waits for a dialog that
// was never made: the test fails there, and the dialog gets the answer
// queued for it, not the leave.
TEST_F(harness, aleaveanswernotusedfailswhenanotherdialogshows)
{
    plain early;
    ASSERT_TRUE(early.create("TESTKEYS"));
    HWND h = early.wnd;
    bool answered = false;
    EXPECT_NONFATAL_FAILURE({
        wt::expectleave("own dialog that was never made");
        wt::expect([&answered](HWND dlg, int) {
            answered = true;
            DestroyWindow(dlg);
            return 0;
        }, "early dialog");
        ShowWindow(h, SW_SHOW);
        wt::pumpuntil([&] { return !IsWindow(h); }, 20000);
    }, "own dialog that was never made (expectleave) was never made");
    EXPECT_TRUE(answered);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(wt::pending(), 0);
}

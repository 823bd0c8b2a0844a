// The dialog harness itself: an answer that no dialog uses fails the test
// that queued it, at once, and is never handed on to another dialog.
#include "testwin.h"
#include "testsupport.h"
#include "msgbox.h"
#include "resource.h"

#include <gtest/gtest-spi.h>

typedef winfixture harness;

// The test's own dialog was never made (say its template was missing) and
// the code goes on to a modal box: the leave answer fails the test there,
// and the box still gets the answer queued for it.
TEST_F(harness, aleaveanswernotusedfailsbeforeamodaldialog)
{
    probewnd owner;
    ASSERT_TRUE(owner.create("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    msgbox m;
    m.setbuttons(MB_OK);
    m.printf("Modal");
    int answer = -2;
    EXPECT_NONFATAL_FAILURE({
        wt::expectleave("own dialog that was never made");
        wt::expect(wt::clickid(idc_msgbutton), "modal box");
        answer = m.runowned(owner.wnd, "Modal", 1, 1);
    }, "own dialog that was never made (expectleave) was never made");
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(wt::pending(), 0);
    owner.del();
}

// Left over at the test's end, it fails the test as well.
TEST_F(harness, aleaveanswerleftoverfailsatthetestsend)
{
    EXPECT_NONFATAL_FAILURE({
        wt::expectleave("dialog never made");
        wt::fixture::TearDown();
        wt::fixture::SetUp();
    }, "dialog never made (expectleave) was never made");
}

// Taken when made, shown or not: a dialog of the test's own that never shows
// uses its answer, and the next dialog gets its own.
TEST_F(harness, aleaveanswergoestothedialogmadenext)
{
    class plain : public dlgbox {
    public:
        INT_PTR handle(UINT msg, WPARAM, LPARAM) override { return msg == WM_INITDIALOG; }
    } own;
    wt::expectleave("hidden own dialog");
    ASSERT_TRUE(own.create("TESTKEYS"));
    EXPECT_EQ(wt::pending(), 0);
    msgbox m;
    m.setbuttons(MB_OK);
    m.printf("Next");
    wt::expect(wt::clickid(idc_msgbutton), "modal box");
    EXPECT_EQ(m.runowned(own.wnd, "Next", 1, 1), 0);
    DestroyWindow(own.wnd);
}

// The 3-D controls binding and the token helpers against Wine's own libraries.
#include <gtest/gtest.h>
#include <windows.h>
#include "ctl3dobj.h"
#include "token.h"

TEST(ctl3dobj, use_count_keeps_the_library)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("ctl3d32.dll"));
    ctl3dobj a, b;
    EXPECT_EQ(1, a.reg());              // Wine's library answers 1 to both calls
    EXPECT_EQ(1, b.reg());
    EXPECT_TRUE(ctl3dobj::loaded());
    EXPECT_NE(nullptr, GetModuleHandleA("ctl3d32.dll"));
    b.unreg();
    EXPECT_EQ(0, b.registered);
    EXPECT_NE(nullptr, GetModuleHandleA("ctl3d32.dll"));
    a.unreg();
    EXPECT_FALSE(ctl3dobj::loaded());
    EXPECT_EQ(nullptr, GetModuleHandleA("ctl3d32.dll"));
    a.subclassctl(GetDesktopWindow());  // nothing loaded: nothing called
    EXPECT_EQ(nullptr, GetModuleHandleA("ctl3d32.dll"));
}

TEST(token, privileges_and_groups)
{
    HANDLE t = INVALID_HANDLE_VALUE;
    ASSERT_EQ(1, opentoken(&t, TOKEN_QUERY | TOKEN_ADJUST_PRIVILEGES));
    EXPECT_NE(INVALID_HANDLE_VALUE, t);
    EXPECT_EQ(1, setprivilege(&t, "SeShutdownPrivilege", 1));
    EXPECT_EQ(1, setprivilege(&t, "SeShutdownPrivilege", 0));
    EXPECT_EQ(0, setprivilege(&t, "SeNoSuchPrivilege", 1));
    EXPECT_EQ(1, isadmintoken(&t));     // Wine's user is in Administrators
    EXPECT_EQ(1, closetoken(&t));
    EXPECT_EQ(INVALID_HANDLE_VALUE, t);
    EXPECT_EQ(1, closetoken(&t));       // closing twice is harmless
    EXPECT_EQ(0, isadmintoken(&t));     // no token, no answer
}

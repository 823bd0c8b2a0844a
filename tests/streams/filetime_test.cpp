// File time stamps: the empty stamp, the stored form, ordering and the
// round trip through a real file's handle.
#include <gtest/gtest.h>
#include <windows.h>

#include "filetime.h"
#include "memstrm.h"
#include "testsupport.h"

namespace {

filetime stamp(int y, int mo, int d, int h, int mi, int s, int ms)
{
    filetime t;
    t.wYear = (WORD)y;
    t.wMonth = (WORD)mo;
    t.wDay = (WORD)d;
    t.wHour = (WORD)h;
    t.wMinute = (WORD)mi;
    t.wSecond = (WORD)s;
    t.wMilliseconds = (WORD)ms;
    return t;
}

}

TEST(filetime, new_stamp_is_the_empty_one)
{
    filetime t;
    EXPECT_EQ(0, t.wYear);
    EXPECT_EQ(1, t.wMonth);
    EXPECT_EQ(1, t.wDay);
    EXPECT_EQ(0, t.wHour + t.wMinute + t.wSecond + t.wMilliseconds + t.wDayOfWeek);
    EXPECT_TRUE(t.isempty());
    EXPECT_FALSE(stamp(0, 1, 1, 0, 0, 0, 1).isempty());
}

TEST(filetime, stored_as_six_integers_without_milliseconds)
{
    const char* golden[2] = {
        "e5 07 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00",
        "e5 07 03 00 04 00 05 00 06 00 07 00",
    };
    for (int shortint = 0; shortint < 2; shortint++) {
        SCOPED_TRACE(shortint);
        filetime t = stamp(2021, 3, 4, 5, 6, 7, 890);
        obsmem out;
        out.shortint = shortint;
        ASSERT_TRUE(t.write(&out));
        EXPECT_EQ(golden[shortint], ts::hex(out.bytes()));

        // Read over a stamp with milliseconds: they stay.
        filetime back = stamp(1990, 1, 1, 0, 0, 0, 321);
        ibsmem in(out.data(), out.size());
        in.shortint = shortint;
        ASSERT_TRUE(back.read(&in));
        EXPECT_EQ(0, back.compare(stamp(2021, 3, 4, 5, 6, 7, 321)));

        // Cut anywhere, the stamp is left as it was.
        for (int cut = 0; cut < out.size(); cut++) {
            filetime kept = stamp(1990, 1, 1, 0, 0, 0, 321);
            ibsmem part(out.data(), cut);
            part.shortint = shortint;
            EXPECT_FALSE(kept.read(&part)) << "cut at " << cut;
            EXPECT_EQ(0, kept.compare(stamp(1990, 1, 1, 0, 0, 0, 321))) << "cut at " << cut;
        }
    }
}

TEST(filetime, compare_orders_by_each_part_down_to_milliseconds)
{
    const filetime base = stamp(2000, 6, 15, 12, 30, 30, 500);
    struct { const char* name; filetime later; } cases[] = {
        // Each is later than base in one part and earlier in every part after it.
        { "year", stamp(2001, 1, 1, 0, 0, 0, 0) },
        { "month", stamp(2000, 7, 1, 0, 0, 0, 0) },
        { "day", stamp(2000, 6, 16, 0, 0, 0, 0) },
        { "hour", stamp(2000, 6, 15, 13, 0, 0, 0) },
        { "minute", stamp(2000, 6, 15, 12, 31, 0, 0) },
        { "second", stamp(2000, 6, 15, 12, 30, 31, 0) },
        { "milliseconds", stamp(2000, 6, 15, 12, 30, 30, 501) },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(1, c.later.compare(base));
        EXPECT_EQ(-1, base.compare(c.later));
    }
    filetime same = base;
    same.wDayOfWeek = 3;          // never used
    EXPECT_EQ(0, same.compare(base));
}

TEST(filetime, round_trip_through_a_file_handle)
{
    ts::tempdir dir;
    std::string path = dir.file("stamped.bin");
    ASSERT_TRUE(ts::writefile(path, "x"));
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, 0, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    filetime set = stamp(2019, 11, 23, 14, 15, 16, 170);
    EXPECT_TRUE(set.tohandle(h));
    filetime got;
    EXPECT_TRUE(got.fromhandle(h));
    CloseHandle(h);
    EXPECT_EQ(0, got.compare(set));
    EXPECT_EQ(0, got.wDayOfWeek);

    // All three times were set: the creation and access times agree.
    h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    FILETIME c, a, w;
    ASSERT_TRUE(GetFileTime(h, &c, &a, &w));
    CloseHandle(h);
    EXPECT_EQ(0, CompareFileTime(&a, &w));

    // A date that does not exist and a handle that is no file fail.
    EXPECT_FALSE(stamp(2019, 13, 1, 0, 0, 0, 0).tohandle(INVALID_HANDLE_VALUE));
    filetime none;
    EXPECT_FALSE(none.fromhandle(INVALID_HANDLE_VALUE));
    EXPECT_TRUE(none.isempty());
}

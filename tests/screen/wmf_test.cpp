// Metafiles with and without the placeable header: bounds, scaled playing,
// and files whose headers do not hold are refused.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "canvas.h"
#include "testsupport.h"
#include "wmfobj.h"

namespace {

// A metafile of a 100 x 100 window whose left half is red.
void record(HDC m)
{
    // Origin and extent are recorded as well, so the drawing uses 100 x 100 logical units whatever
    // size it is later played at.
    SetWindowOrgEx(m, 0, 0, 0);
    SetWindowExtEx(m, 100, 100, 0);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(m, red);
    SelectObject(m, GetStockObject(NULL_PEN));
    // Rectangle leaves out its right and bottom edge, and without a pen it loses one more unit.
    // Hence 51 and 101 to fill 50 x 100.
    Rectangle(m, 0, 0, 51, 101);
}

std::vector<unsigned char> metabytes()
{
    HDC m = CreateMetaFileA(0);
    record(m);
    HMETAFILE h = CloseMetaFile(m);
    // The first call, without a buffer, only returns the size needed; the second one copies the
    // bits.
    UINT n = GetMetaFileBitsEx(h, 0, 0);
    std::vector<unsigned char> b(n);
    GetMetaFileBitsEx(h, n, b.data());
    DeleteMetaFile(h);
    return b;
}

// Puts a 22-byte placeable header with the given bounds in front of a plain metafile. The casts
// keep the bit pattern of negative bounds, so -10 is stored as 0xFFF6.
std::vector<unsigned char> placeable(const std::vector<unsigned char>& body, int16_t l, int16_t t,
    int16_t r, int16_t bt)
{
    uint16_t w[11] = { 0xCDD7, 0x9AC6, 0, (uint16_t)l, (uint16_t)t, (uint16_t)r, (uint16_t)bt,
        1440, 0, 0, 0 };
    // The last word is the checksum, the exclusive or of the ten words before it. It starts at 0,
    // so the loop can gather it in place.
    for (int i = 0; i < 10; i++)
        w[10] ^= w[i];
    std::vector<unsigned char> b(22 + body.size());
    memcpy(b.data(), w, 22);
    memcpy(b.data() + 22, body.data(), body.size());
    return b;
}

std::string put(const ts::tempdir& d, const char* name, const std::vector<unsigned char>& b)
{
    std::string p = d.file(name);
    ts::writefile(p, b.data(), b.size());
    return p;
}

// Twice as wide as high, so the 100 x 100 window is stretched by 2 across and red should end at x
// = 100. The points at 90 and 110 lie close to either side of it.
void expectleftred(wmfobj& w)
{
    canvas c(200, 100);
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(w.play(c.dc, 0, 0, 200, 100));
    EXPECT_EQ(RGB(255, 0, 0), c.at(20, 50));
    EXPECT_EQ(RGB(255, 0, 0), c.at(90, 10));
    EXPECT_EQ(RGB(255, 255, 255), c.at(110, 50));
    EXPECT_EQ(RGB(255, 255, 255), c.at(190, 90));
    // The DC's own mapping is back.
    EXPECT_EQ(MM_TEXT, GetMapMode(c.dc));
}

} // namespace

TEST(wmfobj, placeable_file_gives_its_bounds_and_plays_scaled)
{
    ts::tempdir d;
    wmfobj w;
    // The bounds are signed, so the size is 990 - (-10) = 1000 by 480 - (-20) = 500. They differ
    // from the recorded window, yet the picture must still fill the area asked for.
    ASSERT_TRUE(w.load(conpath(put(d, "p.wmf", placeable(metabytes(), -10, -20, 990, 480)).c_str())));
    EXPECT_TRUE(w.placeable());
    EXPECT_EQ(1000, w.width());
    EXPECT_EQ(500, w.height());
    expectleftred(w);
}

TEST(wmfobj, plain_file_has_no_bounds)
{
    ts::tempdir d;
    std::string path = d.file("plain.wmf");
    HDC m = CreateMetaFileA(path.c_str());
    record(m);
    // Deleting the handle of a metafile recorded to disk leaves the file in place, ready for load.
    DeleteMetaFile(CloseMetaFile(m));
    wmfobj w;
    ASSERT_TRUE(w.load(conpath(path.c_str())));
    EXPECT_FALSE(w.placeable());
    EXPECT_EQ(0, w.width());
    EXPECT_EQ(0, w.height());
    expectleftred(w);
}

TEST(wmfobj, bad_files_are_refused)
{
    std::vector<unsigned char> body = metabytes();
    // Overwrites one 16-bit word, low byte first, of the metafile header behind the 22-byte
    // placeable one. Offset 0 is the type, 2 the header size and 6 the low word of the total size,
    // both sizes counted in words.
    auto patched = [&](int at, uint16_t v) {
        std::vector<unsigned char> b = placeable(body, 0, 0, 100, 100);
        b[22 + at] = (unsigned char)v;
        b[22 + at + 1] = (unsigned char)(v >> 8);
        return b;
    };
    struct bad {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> whole = placeable(body, 0, 0, 100, 100);
    // The first cases stop one byte short of the placeable header, 10 bytes into the 18-byte
    // metafile header, and one word before the end. The patched 0xFFFF claims at least 131070
    // bytes, and 0x7F in byte 8 of the plain file claims over 8 million words.
    const bad cases[] = {
        { "21 bytes", std::vector<unsigned char>(whole.begin(), whole.begin() + 21) },
        { "placeable header alone", std::vector<unsigned char>(whole.begin(), whole.begin() + 22 + 10) },
        { "metafile cut short", std::vector<unsigned char>(whole.begin(), whole.end() - 2) },
        { "type 3", patched(0, 3) },
        { "header size 8", patched(2, 8) },
        { "size beyond the file", patched(6, 0xFFFF) },
        { "plain header of type 0", [&] { auto b = body; b[0] = 0; return b; }() },
        { "plain size beyond the file", [&] { auto b = body; b[8] = 0x7F; return b; }() },
        { "not a metafile", std::vector<unsigned char>(64, 0x41) },
    };
    ts::tempdir d;
    for (const bad& c : cases) {
        SCOPED_TRACE(c.what);
        wmfobj w;
        EXPECT_FALSE(w.load(conpath(put(d, "bad.wmf", c.bytes).c_str())));
        EXPECT_EQ(nullptr, w.handle);
        canvas cv(10, 10);
        // After a refused load the object holds no metafile, and play has to say so by returning 0
        // rather than draw.
        EXPECT_FALSE(w.play(cv.dc, 0, 0, 10, 10));
    }
    wmfobj w;
    EXPECT_FALSE(w.load(conpath(d.file("missing.wmf").c_str())));
}

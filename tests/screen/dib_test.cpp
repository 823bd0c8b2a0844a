// Bitmaps from files and resources: the pixels agree with what the system's
// own LoadImageA makes of the same file, bad headers are refused, and the
// drawing forms (stretched, tiled, transparent) put the right pixels down.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "canvas.h"
#include "dib.h"
#include "palobj.h"
#include "testsupport.h"

namespace {

struct bmpfile {
    int depth = 8, width = 4, height = 3;
    int tablesize = -1;         // entries written (-1: all of the depth)
    uint32_t clrused = 0;
    uint32_t compression = BI_RGB;
    uint32_t headersize = 40;
    uint16_t type = 0x4D42;
    int extraheader = 0;        // bytes after the 40-byte header
    int cut = 0;                // bytes cut off the end

    // Colour-table entry i and the index / colour of pixel (x, y from the top).
    static RGBQUAD quad(int i) { return { (BYTE)(i * 7), (BYTE)(255 - i * 3), (BYTE)(i * 13 + 1), 0 }; }
    int index(int x, int y) const { return depth > 8 ? 0 : (x * 5 + y * 3 + 1) % (1 << depth); }
    static COLORREF true24(int x, int y) { return RGB(x * 40 + 3, y * 50 + 7, (x * y * 11) & 255); }

    int rowbytes() const { return (width * depth + 31) / 32 * 4; }
    std::vector<unsigned char> bytes() const
    {
        std::vector<unsigned char> b;
        auto put = [&](uint32_t v, int n) {
            for (int i = 0; i < n; i++)
                b.push_back((unsigned char)(v >> (8 * i)));
        };
        int entries = depth < 24 ? (tablesize >= 0 ? tablesize : 1 << depth) : 0;
        uint32_t bitsat = 14 + headersize + entries * 4;
        put(type, 2), put(0, 4), put(0, 4), put(bitsat, 4);
        put(headersize, 4), put(width, 4), put(height, 4), put(1, 2), put(depth, 2);
        put(compression, 4), put(0, 4), put(2835, 4), put(2835, 4), put(clrused, 4), put(0, 4);
        for (int i = 0; i < extraheader; i++)
            b.push_back(0);
        for (int i = 0; i < entries; i++) {
            RGBQUAD q = quad(i);
            b.insert(b.end(), { q.rgbBlue, q.rgbGreen, q.rgbRed, 0 });
        }
        for (int y = height - 1; y >= 0; y--) {
            std::vector<unsigned char> row(rowbytes(), 0);
            for (int x = 0; x < width; x++) {
                if (depth == 24) {
                    COLORREF c = true24(x, y);
                    row[3 * x] = GetBValue(c), row[3 * x + 1] = GetGValue(c);
                    row[3 * x + 2] = GetRValue(c);
                } else if (depth <= 8) {
                    int per = 8 / depth, v = index(x, y);
                    row[x / per] |= (unsigned char)(v << (8 - depth * (x % per + 1)));
                }
            }
            b.insert(b.end(), row.begin(), row.end());
        }
        b.resize(b.size() - cut);
        return b;
    }
    std::string write(const ts::tempdir& dir, const char* name) const
    {
        std::string p = dir.file(name);
        std::vector<unsigned char> b = bytes();
        ts::writefile(p, b.data(), b.size());
        return p;
    }
};

// The pixels of the file as LoadImageA and a blit make them.
void reference(const std::string& path, canvas* out)
{
    HBITMAP h = (HBITMAP)LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0,
        LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_TRUE(h != 0);
    HDC mem = CreateCompatibleDC(out->dc);
    HGDIOBJ old = SelectObject(mem, h);
    BitBlt(out->dc, 0, 0, out->w, out->h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(h);
}

COLORREF ascolour(const dib& d, COLORREF c)
{
    // 24-bit pixels come as stored, blue in the low byte.
    return d.bitsperpixel == 24 ? RGB(GetBValue(c), GetGValue(c), GetRValue(c)) : c;
}

} // namespace

TEST(dib, files_of_each_depth_give_the_pixels_of_loadimage)
{
    struct row {
        int depth, width, height, tablesize;
        uint32_t clrused;
        int extraheader;
        int rowbytes, usedcolours;
    };
    const row rows[] = {
        { 1, 33, 3, -1, 0, 0, 8, 2 },
        { 4, 5, 4, -1, 0, 0, 4, 16 },
        { 4, 7, 2, 9, 9, 0, 4, 9 },
        { 8, 6, 3, 0, 0, 0, 8, 256 },       // colours used 0: the whole table
        { 8, 3, 5, 40, 40, 68, 4, 40 },     // a longer (version 4) header is skipped
        { 24, 3, 4, 0, 0, 0, 12, 0 },
        { 24, 10, 3, 0, 0, 0, 32, 0 },
    };
    ts::tempdir dir;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.depth << " bits " << r.width << "x" << r.height);
        bmpfile f;
        f.depth = r.depth, f.width = r.width, f.height = r.height, f.clrused = r.clrused;
        f.tablesize = r.tablesize < 0 ? -1 : (r.tablesize ? r.tablesize : 256);
        f.extraheader = r.extraheader;
        f.headersize = 40 + r.extraheader;
        if (r.depth == 8 && !r.clrused)
            f.tablesize = -1;
        std::string path = f.write(dir, "pict.bmp");
        dib d;
        ASSERT_TRUE(d.loadfile(conpath(path.c_str()), 1));
        EXPECT_EQ(r.rowbytes, d.rowbytes);
        EXPECT_EQ(r.usedcolours, d.usedcolours);
        EXPECT_EQ(r.depth == 24, d.colourtable == nullptr);
        canvas ours(r.width, r.height, RGB(1, 2, 3)), theirs(r.width, r.height, RGB(1, 2, 3));
        ASSERT_TRUE(d.draw(ours.dc, 0, 0, SRCCOPY));
        reference(path, &theirs);
        for (int y = 0; y < r.height; y++)
            for (int x = 0; x < r.width; x++) {
                ASSERT_EQ(theirs.at(x, y), ours.at(x, y)) << x << "," << y;
                ASSERT_EQ(theirs.at(x, y), ascolour(d, d.pixelcolour(x, y))) << x << "," << y;
            }
    }
}

TEST(dib, one_bit_pixels_start_at_the_high_bit)
{
    ts::tempdir dir;
    bmpfile f;
    f.depth = 1, f.width = 8, f.height = 1;
    std::vector<unsigned char> b = f.bytes();
    b[b.size() - 4] = 0x80;     // the only row: first pixel set, the rest clear
    std::string path = dir.file("one.bmp");
    ts::writefile(path, b.data(), b.size());
    dib d;
    ASSERT_TRUE(d.loadfile(conpath(path.c_str()), 1));
    RGBQUAD q0 = bmpfile::quad(0), q1 = bmpfile::quad(1);
    EXPECT_EQ(RGB(q1.rgbRed, q1.rgbGreen, q1.rgbBlue), d.pixelcolour(0, 0));
    EXPECT_EQ(RGB(q0.rgbRed, q0.rgbGreen, q0.rgbBlue), d.pixelcolour(1, 0));
    EXPECT_EQ(CLR_INVALID, d.pixelcolour(8, 0));
    EXPECT_EQ(CLR_INVALID, d.pixelcolour(0, 1));
}

TEST(dib, bad_headers_are_refused_before_anything_is_made)
{
    struct bad {
        const char* what;
        void (*set)(bmpfile&);
    };
    const bad cases[] = {
        { "type word", [](bmpfile& f) { f.type = 0x4142; } },
        { "RLE8", [](bmpfile& f) { f.compression = BI_RLE8; } },
        { "RLE4", [](bmpfile& f) { f.depth = 4, f.compression = BI_RLE4; } },
        { "bit fields", [](bmpfile& f) { f.compression = BI_BITFIELDS; } },
        { "colours used beyond the depth", [](bmpfile& f) { f.depth = 4, f.clrused = 17, f.tablesize = 17; } },
        { "depth 16", [](bmpfile& f) { f.depth = 16; } },
        { "depth 32", [](bmpfile& f) { f.depth = 32; } },
        { "depth 2", [](bmpfile& f) { f.depth = 2; } },
        { "width 0", [](bmpfile& f) { f.width = 0; } },
        { "height 0", [](bmpfile& f) { f.height = 0; } },
        { "top-down", [](bmpfile& f) { f.height = -3; } },
        { "core header", [](bmpfile& f) { f.headersize = 12; } },
        { "header beyond the file", [](bmpfile& f) { f.headersize = 0x7ffffff0; } },
        { "bits cut short", [](bmpfile& f) { f.cut = 1; } },
        { "colour table cut short", [](bmpfile& f) { f.tablesize = 100, f.clrused = 0; } },
        { "huge width", [](bmpfile& f) { f.width = 0x7fffffff; } },
        { "huge height", [](bmpfile& f) { f.depth = 24, f.height = 0x40000000; } },
    };
    ts::tempdir dir;
    for (const bad& c : cases) {
        SCOPED_TRACE(c.what);
        bmpfile f;
        c.set(f);
        if (f.height < 0 || f.height > 1000 || f.width > 1000) {
            // Only the headers: the sizes they claim are never written.
            int w = f.width, h = f.height;
            f.width = 4, f.height = 3;
            std::vector<unsigned char> b = f.bytes();
            memcpy(&b[18], &w, 4);
            memcpy(&b[22], &h, 4);
            ts::writefile(dir.file("bad.bmp"), b.data(), b.size());
        } else {
            f.write(dir, "bad.bmp");
        }
        for (int withbits = 0; withbits <= 1; withbits++) {
            dib d;
            EXPECT_FALSE(d.loadfile(conpath(dir.file("bad.bmp").c_str()), withbits));
            EXPECT_FALSE(d.loaded);
            EXPECT_EQ(nullptr, d.bits);
            EXPECT_EQ(nullptr, d.colourtable);
            canvas c(4, 4);
            EXPECT_FALSE(d.draw(c.dc, 0, 0, SRCCOPY));
        }
    }
    dib d;
    EXPECT_FALSE(d.loadfile(conpath(dir.file("missing.bmp").c_str()), 1));
    ts::writefile(dir.file("short.bmp"), "BM", 2);
    EXPECT_FALSE(d.loadfile(conpath(dir.file("short.bmp").c_str()), 1));
}

TEST(dib, headers_only_then_a_second_load_is_refused)
{
    ts::tempdir dir;
    bmpfile f;
    f.width = 17, f.height = 9;
    std::string path = f.write(dir, "pict.bmp");
    dib d;
    ASSERT_TRUE(d.load(bmploc(conpath(path.c_str())), 0));
    EXPECT_EQ(17, d.width);
    EXPECT_EQ(9, d.height);
    EXPECT_EQ(nullptr, d.bits);
    EXPECT_EQ(CLR_INVALID, d.pixelcolour(0, 0));
    EXPECT_FALSE(d.loadfile(conpath(path.c_str()), 1));     // already loaded
    d.free();
    EXPECT_TRUE(d.loadfile(conpath(path.c_str()), 1));
    EXPECT_TRUE(d.bits != nullptr);
}

TEST(dib, resources_load_like_files)
{
    // A copy of this program with bitmap resources added, opened as data.
    ts::tempdir dir;
    char self[MAX_PATH];
    GetModuleFileNameA(0, self, sizeof self);
    std::string copy = dir.file("withbmp.exe");
    ASSERT_TRUE(CopyFileA(self, copy.c_str(), FALSE));
    bmpfile good, rle;
    good.depth = 4, good.width = 9, good.height = 5;
    rle.compression = BI_RLE8;
    std::vector<unsigned char> g = good.bytes(), r = rle.bytes();
    HANDLE u = BeginUpdateResourceA(copy.c_str(), FALSE);
    ASSERT_TRUE(u != 0);
    ASSERT_TRUE(UpdateResourceA(u, (LPCSTR)RT_BITMAP, "PICT", 0, &g[14], (DWORD)g.size() - 14));
    ASSERT_TRUE(UpdateResourceA(u, (LPCSTR)RT_BITMAP, "RLEPICT", 0, &r[14], (DWORD)r.size() - 14));
    ASSERT_TRUE(UpdateResourceA(u, (LPCSTR)RT_BITMAP, "CUT", 0, &g[14], (DWORD)g.size() - 15));
    ASSERT_TRUE(EndUpdateResourceA(u, FALSE));
    HMODULE m = LoadLibraryExA(copy.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(m != 0);
    std::string path = good.write(dir, "pict.bmp");
    dib fromfile, fromres;
    ASSERT_TRUE(fromfile.loadfile(conpath(path.c_str()), 1));
    ASSERT_TRUE(fromres.load(bmploc(m, "pict"), 1));       // names ignore case
    EXPECT_EQ(fromfile.width, fromres.width);
    EXPECT_EQ(fromfile.usedcolours, fromres.usedcolours);
    for (int y = 0; y < good.height; y++)
        for (int x = 0; x < good.width; x++)
            ASSERT_EQ(fromfile.pixelcolour(x, y), fromres.pixelcolour(x, y));
    dib bad;
    EXPECT_FALSE(bad.loadres(m, "RLEPICT", 1));
    EXPECT_FALSE(bad.loadres(m, "CUT", 1));
    EXPECT_FALSE(bad.loadres(m, "NONE", 1));
    FreeLibrary(m);
    bmploc loc;
    EXPECT_FALSE(loc.setres(m, std::string(40, 'A').c_str()));
    EXPECT_STREQ("", loc.resname);
    EXPECT_TRUE(loc.setres(m, std::string(39, 'A').c_str()));
}

TEST(dib, stretched_and_tiled_drawing)
{
    ts::tempdir dir;
    bmpfile f;
    f.depth = 24, f.width = 3, f.height = 2;
    std::string path = f.write(dir, "pict.bmp");
    dib d;
    ASSERT_TRUE(d.loadfile(conpath(path.c_str()), 1));

    canvas big(6, 4);
    RECT into = { 0, 0, 6, 4 };
    ASSERT_TRUE(d.drawinto(big.dc, into, SRCCOPY));
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
            ASSERT_EQ(bmpfile::true24(x / 2, y / 2), big.at(x, y)) << x << "," << y;

    // A part: source (1, 1) of width 2 and height 1 at (4, 0).
    canvas part(8, 3, RGB(9, 9, 9));
    ASSERT_TRUE(d.drawpart(part.dc, 4, 0, 1, 1, 2, 1, SRCCOPY));
    EXPECT_EQ(bmpfile::true24(1, 1), part.at(4, 0));
    EXPECT_EQ(bmpfile::true24(2, 1), part.at(5, 0));
    EXPECT_EQ(RGB(9, 9, 9), part.at(6, 0));
    EXPECT_EQ(RGB(9, 9, 9), part.at(4, 1));

    // Tiles from the area's corner (1, 1); only the clip rectangle is drawn.
    canvas tiled(12, 9, RGB(9, 9, 9));
    RECT area = { 1, 1, 12, 9 }, clip = { 4, 2, 11, 8 };
    ASSERT_TRUE(d.tile(tiled.dc, area, clip, SRCCOPY));
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 12; x++) {
            int inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            COLORREF want = inside ? bmpfile::true24((x - 1) % 3, (y - 1) % 2) : RGB(9, 9, 9);
            ASSERT_EQ(want, tiled.at(x, y)) << x << "," << y;
        }
}

TEST(dib, transparent_key_colour_shows_the_background_once)
{
    for (int depth : { 8, 24 }) {
        SCOPED_TRACE(depth);
        ts::tempdir dir;
        bmpfile f;
        f.depth = depth, f.width = 5, f.height = 4;
        std::string path = f.write(dir, "pict.bmp");
        dib d, plain;
        ASSERT_TRUE(d.loadfile(conpath(path.c_str()), 1));
        ASSERT_TRUE(plain.loadfile(conpath(path.c_str()), 1));
        d.settransparent(2, 1);
        COLORREF key = d.pixelcolour(2, 1);
        const COLORREF back = RGB(10, 200, 30);
        canvas c(5, 4, back);
        ASSERT_TRUE(d.draw(c.dc, 0, 0, SRCCOPY));
        int keyed = 0;
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 5; x++) {
                int iskey = plain.pixelcolour(x, y) == key;
                keyed += iskey;
                COLORREF want = iskey ? back : ascolour(plain, plain.pixelcolour(x, y));
                ASSERT_EQ(want, c.at(x, y)) << x << "," << y;
            }
        EXPECT_GT(keyed, 0);
        EXPECT_LT(keyed, 20);
        // The key colour is now black and transparency is off.
        EXPECT_FALSE(d.transparent);
        EXPECT_EQ(0u, d.pixelcolour(2, 1));
        // A key outside the bitmap draws it opaque, without reading outside it.
        dib outside;
        ASSERT_TRUE(outside.loadfile(conpath(path.c_str()), 1));
        outside.settransparent(500, 500);
        canvas o(5, 4, back);
        ASSERT_TRUE(outside.draw(o.dc, 0, 0, SRCCOPY));
        EXPECT_EQ(ascolour(plain, plain.pixelcolour(3, 2)), o.at(3, 2));
    }
}

TEST(dib, recolour_copy_and_palette)
{
    ts::tempdir dir;
    bmpfile f;
    f.depth = 8, f.width = 4, f.height = 2, f.clrused = 16, f.tablesize = 16;
    std::string path = f.write(dir, "pict.bmp");
    dib d;
    ASSERT_TRUE(d.loadfile(conpath(path.c_str()), 1));
    dib c;
    ASSERT_TRUE(c.copy(d));
    COLORREF k = d.pixelcolour(0, 0);
    c.recolour(k, RGB(1, 1, 1), RGB(2, 2, 2), 1, 1);
    EXPECT_EQ(RGB(1, 1, 1), c.pixelcolour(0, 0));
    EXPECT_EQ(RGB(2, 2, 2), c.pixelcolour(1, 0));
    EXPECT_EQ(k, d.pixelcolour(0, 0));      // the original is untouched
    canvas drawn(4, 2);
    ASSERT_TRUE(c.draw(drawn.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(1, 1, 1), drawn.at(0, 0));     // the info block follows

    palobj p;
    ASSERT_TRUE(d.topalette(&p));
    ASSERT_EQ(16, p.count());
    for (int i = 0; i < 16; i++) {
        RGBQUAD q = bmpfile::quad(i);
        ASSERT_EQ(q.rgbRed, p.entry(i)->peRed);
        ASSERT_EQ(q.rgbBlue, p.entry(i)->peBlue);
    }
    // The test display has no palette.
    HDC screen = GetDC(0);
    EXPECT_FALSE(p.select(screen));
    p.unselect();
    ReleaseDC(0, screen);

    bmpfile t;
    t.depth = 24;
    dib truecolour;
    ASSERT_TRUE(truecolour.loadfile(conpath(t.write(dir, "t.bmp").c_str()), 1));
    ASSERT_TRUE(truecolour.topalette(&p));
    EXPECT_TRUE(p.empty());
    EXPECT_TRUE(p.select(screen));      // nothing to do
}

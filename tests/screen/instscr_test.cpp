// The install screen's record: its stream form, the values a read refuses,
// the install files it hands to the build and the natural width of a text.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "instscr.h"
#include "memstrm.h"
#include "testsupport.h"

namespace {

// Bytes of the stream form written by hand: ints are 2 or 4 bytes, "raw"
// values always 4, strings a length byte and the text.
struct layout {
    // Selects the width that i() writes and has to match the stream's own shortint. It leaves
    // raw() and the length byte of str() alone.
    int shortint;
    std::vector<unsigned char> b;
    // The lowest byte goes first, whatever the byte order of the machine.
    layout& raw(uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            b.push_back((unsigned char)(v >> (8 * i)));
        return *this;
    }
    // With shortint set only the low 16 bits are written: 640 becomes 80 02 in hex, otherwise 80
    // 02 00 00.
    layout& i(int v)
    {
        b.push_back((unsigned char)v);
        b.push_back((unsigned char)(v >> 8));
        if (!shortint) {
            b.push_back((unsigned char)(v >> 16));
            b.push_back((unsigned char)(v >> 24));
        }
        return *this;
    }
    layout& ints(std::initializer_list<int> v)
    {
        for (int x : v)
            i(x);
        return *this;
    }
    // There is no terminator, and the single length byte limits a text to 255 characters.
    layout& str(const std::string& s)
    {
        b.push_back((unsigned char)s.size());
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// Appending keeps the order of the calls, which is also the order the texts have in the stream.
// The node is handed over to s.texts, and the returned pointer is for further changes.
gtnode* addtext(instscr& s, const char* text, const char* font, int x, int y, int w, int h,
    int en, int effect, int bold, int italic, COLORREF c)
{
    gtnode* t = new gtnode;
    t->x = x, t->y = y, t->w = w, t->h = h, t->enabled = en;
    t->effect = effect, t->bold = bold, t->italic = italic, t->colour = c;
    t->text.set(text);
    t->font.set(font);
    s.texts.append(t);
    return t;
}

// Every saved value away from its default.
void makerich(instscr& s)
{
    s.sizemode = instscr::specified;
    s.width = 640;
    s.height = 480;
    s.wallkind = instscr::wallstretched;
    s.style = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
    addtext(s, "Setup of Mistral", "Courier New", 11, 12, 13, 14, 0, 1, 0, 1, 0x00123456);
    addtext(s, "second", "Arial", 21, 22, 23, 24, 1, 0, 1, 0, 0x00ABCDEF);
    const COLORREF k[4] = { 0x00010203, 0x00040506, 0x00070809, 0x000A0B0C };
    memcpy(s.corners, k, sizeof k);
    s.bitmap.x = 31, s.bitmap.y = 32, s.bitmap.w = 33, s.bitmap.h = 34, s.bitmap.enabled = 1;
    s.bitmap.placement = gadbmp::fitted, s.bitmap.keyx = 5, s.bitmap.keyy = 6;
    s.bitmap.transparent = 1;
    s.bitmap.picture.variants = 1;
    s.bitmap.picture.file.set("d:\\art\\logo.bmp");
    s.metafile.x = 41, s.metafile.y = 42, s.metafile.w = 43, s.metafile.h = 44;
    s.metafile.enabled = 1;
    s.metafile.path.set("d:\\art\\clip.wmf");
    s.gauge.x = 51, s.gauge.y = 52, s.gauge.enabled = 0;
    s.gauge.ramcolour = 0x00111111, s.gauge.cpucolour = 0x00222222;
    gadgetsz* b[3] = { &s.exitbtn, &s.helpbtn, &s.minbtn };
    // The button index is added to each value, so mixing up two buttons changes the bytes.
    for (int n = 0; n < 3; n++)
        b[n]->x = 60 + n, b[n]->y = 70 + n, b[n]->w = 80 + n, b[n]->h = 90 + n, b[n]->enabled = 0;
    s.wallpaper.variants = 2;
    s.wallpaper.file.set("d:\\art\\wall.bmp");
}

// A failed write is recorded as a test failure, but the bytes written so far are still returned.
std::vector<unsigned char> written(instscr& s, int shortint)
{
    obsmem out;
    out.shortint = shortint;
    EXPECT_TRUE(s.write(&out));
    return out.bytes();
}

// The stream form carries no mark of its integer width, so shortint must be the value used for
// writing.
int readback(instscr* s, const std::vector<unsigned char>& b, int shortint)
{
    ibsmem in(b.data(), (int)b.size());
    in.shortint = shortint;
    return s->read(&in);
}

} // namespace

TEST(instscr, defaults_and_stream_form_in_both_integer_widths)
{
    for (int shortint = 0; shortint <= 1; shortint++) {
        SCOPED_TRACE(shortint);
        instscr s;
        makerich(s);
        layout e { shortint, {} };
        // The head of the record: size mode, width, height and wallpaper kind as ints, then the
        // style as a raw value, since it needs all 32 bits.
        e.ints({ 3, 640, 480, 2 }).raw(WS_POPUP | WS_CAPTION | WS_THICKFRAME);
        // The text count is raw and so takes 4 bytes in both widths. Each text follows as eight
        // ints, its text, its font and a raw colour.
        e.raw(2).ints({ 11, 12, 13, 14, 0, 1, 0, 1 }).str("Setup of Mistral").str("Courier New");
        e.raw(0x00123456).ints({ 21, 22, 23, 24, 1, 0, 1, 0 }).str("second").str("Arial");
        // After the last text's colour comes a raw 0, ahead of the four corner colours. It is
        // there for an empty list too, as the default screen below shows.
        e.raw(0x00ABCDEF).raw(0);
        e.raw(0x00010203).raw(0x00040506).raw(0x00070809).raw(0x000A0B0C);
        // The nine ints end with placement, the two key coordinates and the transparent flag. The
        // picture's variants and path come after them.
        e.ints({ 31, 32, 33, 34, 1, 1, 5, 6, 1 }).i(1).str("d:\\art\\logo.bmp");
        e.ints({ 41, 42, 43, 44, 1 }).str("d:\\art\\clip.wmf");
        // The gauge has no width or height in the stream, only its position, the enabled flag and
        // two raw colours.
        e.ints({ 51, 52, 0 }).raw(0x00111111).raw(0x00222222);
        // Five ints each for the exit, help and minimise buttons, in that order.
        e.ints({ 60, 70, 80, 90, 0, 61, 71, 81, 91, 0, 62, 72, 82, 92, 0 });
        e.i(2).str("d:\\art\\wall.bmp");
        EXPECT_EQ(ts::hex(e.b), ts::hex(written(s, shortint)));
    }
    // A new screen: its defaults, and an empty text list as a count of 0.
    instscr d;
    layout e { 0, {} };
    e.ints({ 0, 800, 800, 0 }).raw(0x80000000).raw(0).raw(0);
    // A COLORREF holds blue in its third byte, so the default corners are blue 160 at the top left
    // and blue 32 at the other three.
    e.raw(0x00A00000).raw(0x00200000).raw(0x00200000).raw(0x00200000);
    e.ints({ 450, 450, 100, 100, 0, 0, 0, 0, 0 }).i(0).str("c:\\pict.bmp");
    e.ints({ 450, 450, 100, 100, 0 }).str("c:\\picture.wmf");
    e.ints({ 100, 750, 1 }).raw(0x0000FF00).raw(0x000000FF);
    e.ints({ 900, 920, 90, 65, 1, 900, 840, 90, 65, 1, 900, 760, 90, 65, 1 });
    e.i(0).str("c:\\pict.bmp");
    EXPECT_EQ(ts::hex(e.b), ts::hex(written(d, 0)));
}

TEST(instscr, round_trip_keeps_every_value_and_text_order)
{
    for (int shortint = 0; shortint <= 1; shortint++) {
        instscr s;
        makerich(s);
        std::vector<unsigned char> b = written(s, shortint);
        instscr r;
        // The target already has a text. A read that appended without emptying the list would end
        // with three texts and not two.
        addtext(r, "stale", "x", 1, 1, 1, 1, 1, 1, 1, 1, 0);
        ASSERT_TRUE(readback(&r, b, shortint));
        EXPECT_EQ(s.sizemode, r.sizemode);
        EXPECT_EQ(s.style, r.style);
        ASSERT_EQ(2, r.texts.count());
        EXPECT_STREQ("Setup of Mistral", r.texts.first()->text.text());
        EXPECT_STREQ("Courier New", r.texts.first()->font.text());
        EXPECT_EQ(0, r.texts.first()->enabled);     // a disabled text is kept as it was
        EXPECT_STREQ("second", r.texts.last()->text.text());
        EXPECT_EQ(0x00ABCDEFu, r.texts.last()->colour);
        EXPECT_EQ(0x000A0B0Cu, r.corners[3]);
        EXPECT_EQ(6, r.bitmap.keyy);
        EXPECT_STREQ("d:\\art\\logo.bmp", r.bitmap.picture.file.get());
        EXPECT_STREQ("d:\\art\\clip.wmf", r.metafile.path.get());
        EXPECT_EQ(0x00222222u, r.gauge.cpucolour);
        EXPECT_EQ(92, r.minbtn.h);
        EXPECT_EQ(2, r.wallpaper.variants);
        // Writing the result again covers the fields that are not compared one by one above.
        EXPECT_EQ(b, written(r, shortint));
    }
}

TEST(instscr, copy_is_deep_and_starts_without_install_files)
{
    instscr s;
    makerich(s);
    iflist out;
    // Fills s.files with newly made file objects, so that the copy below has something it must not
    // take over. Both lists would otherwise point at the same objects.
    ASSERT_TRUE(s.getfiles(&out, 1));
    ASSERT_GT(s.files.count(), 0);
    instscr c(s);
    EXPECT_EQ(0, c.files.count());
    c.texts.first()->text.set("changed");
    EXPECT_STREQ("Setup of Mistral", s.texts.first()->text.text());
    // The file objects are deleted here by hand, and the list is cleared next so that s keeps no
    // pointers to them.
    for (ifnode* f = s.files.first(); f; f = s.files.next(f))
        delete f->file;
    s.files.clear();
    // The streams differ only through the changed text. Once it is set back they are equal, so the
    // other saved values were copied as well.
    EXPECT_NE(written(s, 0), written(c, 0));
    c.texts.first()->text.set("Setup of Mistral");
    EXPECT_EQ(written(s, 0), written(c, 0));
}

TEST(instscr, read_refuses_values_out_of_range_and_every_truncation)
{
    struct bad {
        const char* what;
        // Spoils a single value in an otherwise good screen, so a refusal can only come from that
        // value.
        std::function<void(instscr&)> set;
    };
    // The cases sit just outside the accepted ranges: modes 0 to 3, wallpaper kinds and variants 0
    // to 2, placement 0 or 1. Sizes and key coordinates may not be negative.
    const bad cases[] = {
        { "mode 4", [](instscr& s) { s.sizemode = 4; } },
        { "mode -1", [](instscr& s) { s.sizemode = -1; } },
        { "wallpaper kind 3", [](instscr& s) { s.wallkind = 3; } },
        { "negative width", [](instscr& s) { s.width = -1; } },
        { "negative height", [](instscr& s) { s.height = -5; } },
        { "placement 2", [](instscr& s) { s.bitmap.placement = 2; } },
        { "negative key x", [](instscr& s) { s.bitmap.keyx = -1; } },
        { "negative key y", [](instscr& s) { s.bitmap.keyy = -1; } },
        { "bitmap variants 3", [](instscr& s) { s.bitmap.picture.variants = 3; } },
        { "wallpaper variants -1", [](instscr& s) { s.wallpaper.variants = -1; } },
    };
    for (const bad& c : cases) {
        SCOPED_TRACE(c.what);
        instscr s;
        makerich(s);
        c.set(s);
        instscr r;
        // written() expects the write to succeed even with the bad value; the range check belongs
        // to the read.
        EXPECT_FALSE(readback(&r, written(s, 0), 0));
    }
    instscr s;
    makerich(s);
    std::vector<unsigned char> b = written(s, 0);
    // Tries each proper prefix, from no bytes at all to one byte short, so a cut inside an int, a
    // length byte or a string must be noticed.
    for (size_t n = 0; n < b.size(); n++) {
        instscr r;
        ASSERT_FALSE(readback(&r, std::vector<unsigned char>(b.begin(), b.begin() + n), 0)) << n;
    }
    // A text count far beyond what the rest of the file can hold fails at once.
    std::vector<unsigned char> big = b;
    // The text count follows four ints of 4 bytes and the 4-byte style, so it starts at offset 20.
    size_t at = 4 * 4 + 4;
    // This is the count's highest byte: 2 becomes 0x10000002, over 268 million texts. The read has
    // to give up before building nodes for them, hence the count of 0 below.
    big[at + 3] = 0x10;
    instscr r;
    EXPECT_FALSE(readback(&r, big, 0));
    EXPECT_EQ(0, r.texts.count());
}

TEST(instscr, getfiles_follows_wallpaper_kind_and_enabled_elements)
{
    struct row {
        // variants counts the extra pictures beside the base file: 0 gives one path, 1 adds the
        // 256 one and 2 the 64k one as well.
        int wallkind, wallvariants, bmpenabled, bmpvariants, wmfenabled;
        std::vector<std::string> expected;     // local paths in order
    };
    // The order is wallpaper, bitmap, metafile. Wallpaper kind 0 or a disabled element yields
    // nothing, even when its variants are set, as the first and fifth rows show.
    const row rows[] = {
        { 0, 2, 0, 0, 0, {} },
        { 1, 0, 0, 0, 0, { "c:\\w\\wall.bmp" } },
        { 2, 2, 0, 0, 0, { "c:\\w\\wall.bmp", "c:\\w\\wall256.bmp", "c:\\w\\wall64k.bmp" } },
        { 0, 0, 1, 1, 0, { "c:\\b\\logo.bmp", "c:\\b\\logo256.bmp" } },
        { 0, 0, 0, 2, 1, { "c:\\m\\clip.wmf" } },
        { 1, 1, 1, 0, 1,
            { "c:\\w\\wall.bmp", "c:\\w\\wall256.bmp", "c:\\b\\logo.bmp", "c:\\m\\clip.wmf" } },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.wallkind << r.wallvariants << r.bmpenabled
                                        << r.bmpvariants << r.wmfenabled);
        instscr s;
        s.wallkind = r.wallkind;
        s.wallpaper.variants = r.wallvariants;
        s.wallpaper.file.set("c:\\w\\wall.bmp");
        s.bitmap.enabled = r.bmpenabled;
        s.bitmap.picture.variants = r.bmpvariants;
        s.bitmap.picture.file.set("c:\\b\\logo.bmp");
        s.metafile.enabled = r.wmfenabled;
        s.metafile.path.set("c:\\m\\clip.wmf");
        iflist out;
        out.add(nullptr);       // emptied first
        ASSERT_TRUE(s.getfiles(&out, 1));
        ASSERT_EQ((int)r.expected.size(), out.count());
        ifnode* own = s.files.first();
        int i = 0;
        for (ifnode* f = out.first(); f; f = out.next(f), own = s.files.next(own), i++) {
            // Both lists hold the same file objects, not copies, so own moves along in step with
            // f.
            EXPECT_EQ(own->file, f->file);
            EXPECT_STREQ(r.expected[i].c_str(), f->file->localtext());
            // The archive name is what follows the last backslash: c:\w\wall256.bmp is stored as
            // wall256.bmp.
            std::string name = r.expected[i].substr(r.expected[i].rfind('\\') + 1);
            EXPECT_STREQ(name.c_str(), f->file->archivetext());
            EXPECT_TRUE(f->file->isaux());
            EXPECT_TRUE(f->file->iscompressed());
        }
        // Deleted through s.files alone; going through out as well would free each object twice.
        for (ifnode* f = s.files.first(); f; f = s.files.next(f))
            delete f->file;
    }
}

TEST(instscr, getfiles_without_rebuild_hands_out_the_swapped_references)
{
    instscr s;
    s.metafile.enabled = 1;
    iflist out;
    ASSERT_TRUE(s.getfiles(&out, 1));
    ASSERT_EQ(1, out.count());
    distf* old = s.files.first()->file;
    dfnode other;
    // Replaces old by other inside the screen's own list. The next getfiles shows whether the
    // exchange has reached the caller.
    s.swapfile(old, &other);
    s.metafile.enabled = 0;     // no rebuild: the list stays as it was
    ASSERT_TRUE(s.getfiles(&out, 0));
    ASSERT_EQ(1, out.count());
    EXPECT_EQ(&other, out.first()->file);
    // After the swap neither list refers to old, so it is freed here. The replacement lives on the
    // stack and must not be deleted.
    delete old;
}

TEST(instscr, naturalwidth_matches_a_measurement_of_the_desktop)
{
    struct row {
        const char* text;
        const char* font;
        int h, bold, italic;
    };
    const row rows[] = {
        { "Corvane Installer", "Times New Roman", 140, 1, 1 },
        { "For Windows 95-NT", "Arial", 38, 0, 1 },
        { "iiii WWWW", "Courier New", 300, 1, 0 },
        { "", "Arial", 100, 0, 0 },
    };
    HWND desk = GetDesktopWindow();
    RECT area;
    ASSERT_TRUE(GetClientRect(desk, &area));
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        HDC dc = GetDC(desk);
        // Heights are thousandths of the desktop height: 140 on a desktop 1080 high gives 151
        // pixels. MulDiv rounds to the nearest whole number.
        HFONT f = CreateFontA(MulDiv(r.h, area.bottom, 1000), 0, 0, 0, r.bold ? 700 : 400,
            r.italic, 0, 0, 0, 0, 0, 0, 0, r.font);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint32A(dc, r.text, (int)strlen(r.text), &size));
        // The font has to leave the DC before it is deleted, and the DC is released last.
        SelectObject(dc, old);
        DeleteObject(f);
        ReleaseDC(desk, dc);
        gtnode t;
        t.text.set(r.text);
        t.font.set(r.font);
        t.h = r.h, t.bold = r.bold, t.italic = r.italic;
        // The measured pixels are turned back into thousandths, this time of the desktop width:
        // 480 of 1920 pixels give 250.
        int expected = MulDiv(size.cx, 1000, area.right);
        EXPECT_EQ(expected, t.naturalwidth());
        // Only the empty text may have width 0; for the others a 0 would mean that the measurement
        // itself had failed.
        if (*r.text) {
            EXPECT_GT(expected, 0);
        }
        t.setnaturalwidth();
        EXPECT_EQ(expected, t.w);
    }
}

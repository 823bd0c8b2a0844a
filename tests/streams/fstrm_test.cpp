// The FILE stream with 4-byte string lengths: its encoding and its error codes.
#include <gtest/gtest.h>
#include <algorithm>
#include <new>
#include <stdlib.h>
#include <string>
#include <vector>

#include "dstring.h"
#include "fpath.h"
#include "fstrm.h"
#include "sampletext.h"
#include "testsupport.h"

// The largest array asked for while counting is on: shows that a stored
// length is checked before memory is reserved for it.
static bool counting = false;
// Set back to 0 before each measured read, as it only ever grows while counting is on.
static size_t largest = 0;

// Shared by both forms of array new below, so neither escapes the count. It returns null on
// failure and leaves the reaction to the caller.
static void* take(size_t n)
{
    if (counting && n > largest)
        largest = n;
    // malloc(0) may return null, which would look like a failure, so an empty array asks for one
    // byte.
    return malloc(n ? n : 1);
}

// Replaces array new for the whole test program, not just for this test. The plain form must throw
// and never return null, while the nothrow form hands the null on.
void* operator new[](size_t n)
{
    void* p = take(n);
    if (!p)
        throw std::bad_alloc();
    return p;
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return take(n); }
// Memory from take comes from malloc, so each form of array delete has to be replaced as well and
// end in free.
void operator delete[](void* p) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }

namespace {

typedef std::vector<unsigned char> bytes;

// Gives each test its own folder and file name. Members are initialised in the order they are
// declared, so dir must stay above path, which is built from it.
class fstrmtest : public ::testing::Test {
protected:
    ts::tempdir dir;
    std::string path = dir.file("f.bin");

    // Runs put on a fresh file and returns the bytes stored. The inner block destroys the stream
    // before the file is read, so nothing is still held in its buffer.
    bytes written(void (*put)(fstrm&))
    {
        int ok = 0;
        {
            fstrm f(&ok, conpath(path.c_str()), "wb");
            EXPECT_TRUE(ok);
            put(f);
            EXPECT_EQ(fstrm::ok, f.error);
        }
        return ts::readfile(path);
    }
};

}

TEST_F(fstrmtest, strings_have_a_four_byte_long_length)
{
    // Up to 254 the length is one byte. From 255 on, 0xff is followed by four bytes, low byte
    // first: 300 is 0x12c, stored as ff 2c 01 00 00.
    struct { int n; const char* head; } cases[] = {
        { 0, "00" },
        { 254, "fe" },
        { 255, "ff ff 00 00 00" },
        { 300, "ff 2c 01 00 00" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::string t = sampletext(c.n);
        int ok = 0;
        {
            fstrm f(&ok, conpath(path.c_str()), "wb");
            ASSERT_TRUE(ok);
            ASSERT_TRUE(f.writestr(t.c_str()));
            ASSERT_TRUE(f.writeint(-2));
        }
        bytes b = ts::readfile(path);
        // Counts the bytes in the hex text: two digits each with a space between. "ff 2c 01 00 00"
        // has 14 characters, and (14 + 1) / 3 gives 5.
        size_t head = (std::string(c.head).size() + 1) / 3;
        ASSERT_EQ(head + c.n + 4, b.size());
        EXPECT_EQ(c.head, ts::hex(b.data(), head));
        EXPECT_EQ(t, std::string((const char*)b.data() + head, c.n));
        EXPECT_EQ("fe ff ff ff", ts::hex(b.data() + head + c.n, 4));

        fstrm in(&ok, conpath(path.c_str()), "rb");
        ASSERT_TRUE(ok);
        dstring d("old");
        int v = 0;
        ASSERT_TRUE(in.readstr(&d));
        ASSERT_TRUE(in.readint(&v));
        EXPECT_EQ(t, d.text());
        EXPECT_EQ(-2, v);
        EXPECT_EQ(fstrm::ok, in.error);
    }
}

TEST_F(fstrmtest, integers_bytes_and_paths)
{
    bytes b = written([](fstrm& f) {
        EXPECT_TRUE(f.writeint(0x12345678));
        EXPECT_TRUE(f.writelong(-1));
        EXPECT_TRUE(f.writebyte(0xab));
        EXPECT_TRUE(f.writepath(conpath("C:\\a")));
        EXPECT_TRUE(f.writedstr(dstring("")));
    });
    // Four bytes of int, four of long, one single byte, then the path as length 4 and its text,
    // and last the empty string as a lone zero length.
    EXPECT_EQ("78 56 34 12 ff ff ff ff ab 04 43 3a 5c 61 00", ts::hex(b));

    int ok = 0;
    fstrm f(&ok, conpath(path.c_str()), "rb");
    ASSERT_TRUE(ok);
    int i;
    int32_t l;
    uint8_t c;
    stcpath p;
    dstring d("old");
    ASSERT_TRUE(f.readint(&i));
    ASSERT_TRUE(f.readlong(&l));
    ASSERT_TRUE(f.readbyte(&c));
    ASSERT_TRUE(f.readpath(&p));
    ASSERT_TRUE(f.readstr(&d));
    EXPECT_EQ(0x12345678, i);
    EXPECT_EQ(-1, l);
    EXPECT_EQ(0xab, c);
    EXPECT_STREQ("C:\\a", p.get());
    EXPECT_STREQ("", d.text());
    EXPECT_FALSE(f.eof());
    EXPECT_FALSE(f.readbyte(&c));
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(fstrm::short_io, f.error);

    // seek answers fseek's own result: 0 when it moved.
    EXPECT_EQ(0, f.seek(4, SEEK_SET));
    // The error from the failed read is cleared by hand, so the next read starts from a known
    // state. Offset 4 is where the long begins.
    f.error = fstrm::ok;
    ASSERT_TRUE(f.readlong(&l));
    EXPECT_EQ(-1, l);
}

TEST_F(fstrmtest, stored_lengths_the_file_cannot_hold_are_error_1_unreserved)
{
    struct { const char* name; bytes stored; } cases[] = {
        { "empty file", {} },
        { "inside the long length", { 0xff, 0x2c, 0x01 } },
        { "inside the text", { 0x05, 'a', 'b' } },
        { "inside a long text", { 0xff, 0x2c, 0x01, 0x00, 0x00, 'a' } },
        { "INT_MAX", { 0xff, 0xff, 0xff, 0xff, 0x7f, 'a', 'b' } },
        { "one past the bytes left", { 0xff, 0x02, 0x00, 0x01, 0x00, 'a' } },
        { "negative", { 0xff, 0xff, 0xff, 0xff, 0xff, 'a' } },
        { "most negative", { 0xff, 0x00, 0x00, 0x00, 0x80, 'a' } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        bytes stored = c.stored;
        // The length 02 00 01 00 is 65538, but only 0x10001, or 65537, text bytes follow the five
        // length bytes. The text is built here because it is too long for the table.
        if (std::string(c.name) == "one past the bytes left")
            stored.resize(5 + 0x10001, 'q');
        ASSERT_TRUE(ts::writefile(path, stored.data(), stored.size()));
        int ok = 0;
        fstrm f(&ok, conpath(path.c_str()), "rb");
        ASSERT_TRUE(ok);
        dstring d("kept");
        largest = 0;
        counting = true;
        int r = f.readstr(&d);
        // Counting covers only the readstr call, as the checks that follow may allocate arrays of
        // their own.
        counting = false;
        EXPECT_FALSE(r);
        EXPECT_EQ(fstrm::short_io, f.error);
        // Up to 64 KB a short read tells; beyond, the file's end is asked first.
        EXPECT_LE(largest, std::max<size_t>(stored.size(), 65537))
            << "reserved for a length the file cannot hold";
        EXPECT_STREQ("kept", d.text());
    }
}

TEST_F(fstrmtest, path_that_refuses_the_text_is_error_2)
{
    written([](fstrm& f) {
        EXPECT_TRUE(f.writestr(std::string(300, 'p').c_str()));
        EXPECT_TRUE(f.writestr("abcd"));
    });
    int ok = 0;
    fstrm f(&ok, conpath(path.c_str()), "rb");
    ASSERT_TRUE(ok);
    stcpath p("old");
    EXPECT_FALSE(f.readpath(&p));
    EXPECT_EQ(fstrm::refused, f.error);
    EXPECT_STREQ("old", p.get());

    // "abcd" needs five bytes with its terminator and this buffer has four, so the path must
    // refuse it and keep its old text.
    char small[4] = "abc";
    borpath bp(small, sizeof small);
    // Without this reset the code left by the first refusal would satisfy the check on the second.
    f.error = fstrm::ok;
    EXPECT_FALSE(f.readpath(&bp));
    EXPECT_EQ(fstrm::refused, f.error);
    EXPECT_STREQ("abc", small);
}

TEST_F(fstrmtest, failed_writes_and_short_reads_are_error_1)
{
    ASSERT_TRUE(ts::writefile(path, "abc"));
    int ok = 0;
    // The file is open for reading only, so the writes fail, and it holds three bytes, so the
    // 4-byte reads come up short.
    fstrm f(&ok, conpath(path.c_str()), "rb");
    ASSERT_TRUE(ok);
    struct { const char* name; int (*op)(fstrm&); } cases[] = {
        { "writestr", [](fstrm& s) { return s.writestr("x"); } },
        { "writeint", [](fstrm& s) { return s.writeint(1); } },
        { "writebyte", [](fstrm& s) { return s.writebyte(1); } },
        { "readint", [](fstrm& s) { int v; return s.readint(&v); } },
        { "readblock", [](fstrm& s) { char b[4]; return s.readblock(b, 4); } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts at the beginning with a clear error, so neither the position nor the
        // code left by the case before can make it pass.
        f.seek(0, SEEK_SET);
        f.error = fstrm::ok;
        EXPECT_FALSE(c.op(f));
        EXPECT_EQ(fstrm::short_io, f.error);
    }

    // ok still holds a true value from the first stream, so the constructor has to clear it when
    // the open fails.
    fstrm none(&ok, conpath(dir.file("missing.bin").c_str()), "rb");
    EXPECT_FALSE(ok);
}

TEST_F(fstrmtest, readblock_in_pieces)
{
    std::string t = sampletext(5000);
    ASSERT_TRUE(ts::writefile(path, t));
    int ok = 0;
    fstrm f(&ok, conpath(path.c_str()), "rb");
    ASSERT_TRUE(ok);
    std::vector<char> buf(5000);
    // Leaves one byte of the 5000 unread, so the request for two bytes after it must fail and not
    // count as a partial success.
    ASSERT_TRUE(f.readblock(buf.data(), 4999));
    EXPECT_EQ(t.substr(0, 4999), std::string(buf.data(), 4999));
    EXPECT_FALSE(f.readblock(buf.data(), 2));
}

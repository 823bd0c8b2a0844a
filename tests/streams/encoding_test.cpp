// The stored encoding of integers, raw values and strings, byte for byte.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bstrm.h"
#include "dstring.h"
#include "memstrm.h"
#include "sampletext.h"
#include "testsupport.h"

// Checks how binary streams turn integers, fixed-size values and strings into bytes and back,
// using streams in memory. Most cases write a value, compare the bytes with expected ones, then
// read them again and check the value and the position reached. Integers shrink to two bytes when
// shortint is set, and a reader must use the same setting as the writer, while fixed-size values
// and string lengths ignore it. The remaining cases cover text too long to store, buffers too
// small for the text and input that ends early.
typedef std::vector<unsigned char> bytes;

namespace {

// One integer case: which call to use, the flag, the bytes expected and the value they read back
// as. Value and readback differ where the short form loses the upper half.
struct intcase {
    const char* name;
    int shortint;
    int isunsigned;
    uint32_t value;       // the int or unsigned, as its bits
    bytes stored;
    uint32_t readback;    // what a reader gets from stored
};

// With the flag set only the low 16 bits are stored. 0x12345678 becomes 78 56 and reads back as
// 0x5678, while 65535 becomes ff ff, which a signed reader widens to -1 and an unsigned one to
// 65535.
const intcase intcases[] = {
    { "int -1",            0, 0, 0xffffffffu, { 0xff, 0xff, 0xff, 0xff }, 0xffffffffu },
    { "int -1 short",      1, 0, 0xffffffffu, { 0xff, 0xff }, 0xffffffffu },
    { "int 65535",         0, 0, 65535, { 0xff, 0xff, 0x00, 0x00 }, 65535 },
    { "int 65535 short",   1, 0, 65535, { 0xff, 0xff }, 0xffffffffu },   // sign-extended
    { "int 0x12345678",    0, 0, 0x12345678, { 0x78, 0x56, 0x34, 0x12 }, 0x12345678 },
    { "int 0x12345678 short", 1, 0, 0x12345678, { 0x78, 0x56 }, 0x5678 },
    { "int -32768 short",  1, 0, 0xffff8000u, { 0x00, 0x80 }, 0xffff8000u },
    { "unsigned -1",       0, 1, 0xffffffffu, { 0xff, 0xff, 0xff, 0xff }, 0xffffffffu },
    { "unsigned -1 short", 1, 1, 0xffffffffu, { 0xff, 0xff }, 65535 },   // zero-extended
    { "unsigned 65535",    0, 1, 65535, { 0xff, 0xff, 0x00, 0x00 }, 65535 },
    { "unsigned 65535 short", 1, 1, 65535, { 0xff, 0xff }, 65535 },
    { "unsigned 0x12345678", 0, 1, 0x12345678, { 0x78, 0x56, 0x34, 0x12 }, 0x12345678 },
    { "unsigned 0x12345678 short", 1, 1, 0x12345678, { 0x78, 0x56 }, 0x5678 },
};

}

TEST(encoding, integers_with_and_without_short_flag)
{
    for (const intcase& c : intcases) {
        SCOPED_TRACE(c.name);
        obsmem out;
        out.shortint = c.shortint;
        ASSERT_TRUE(c.isunsigned ? out.writeunsigned(c.value) : out.writeint((int)c.value));
        EXPECT_EQ(ts::hex(c.stored), ts::hex(out.bytes()));

        // The reader is fed the expected bytes and not the writer's output, so an error made the
        // same way on both sides cannot cancel out.
        ibsmem in(c.stored.data(), (int)c.stored.size());
        in.shortint = c.shortint;
        uint32_t got = 0;
        if (c.isunsigned) {
            unsigned u = 0;
            ASSERT_TRUE(in.readunsigned(&u));
            got = u;
        } else {
            int i = 0;
            ASSERT_TRUE(in.readint(&i));
            got = (uint32_t)i;
        }
        EXPECT_EQ(c.readback, got);
        EXPECT_EQ((int)c.stored.size(), in.pos());

        // One byte short of the integer is a failure.
        ibsmem cut(c.stored.data(), (int)c.stored.size() - 1);
        cut.shortint = c.shortint;
        int i;
        unsigned u;
        // Three bytes are left for a 4-byte integer, or one for a short one, so the read must fail
        // and i and u are never looked at.
        EXPECT_FALSE(c.isunsigned ? cut.readunsigned(&u) : cut.readint(&i));
    }
}

TEST(encoding, raw_values_ignore_short_flag)
{
    for (int shortint = 0; shortint < 2; shortint++) {
        SCOPED_TRACE(shortint);
        obsmem out;
        out.shortint = shortint;
        ASSERT_TRUE(out.write4(0x12345678));
        ASSERT_TRUE(out.write2(0xabcd));
        ASSERT_TRUE(out.write1(0x7f));
        ASSERT_TRUE(out.writezeros(3));
        EXPECT_EQ("78 56 34 12 cd ab 7f 00 00 00", ts::hex(out.bytes()));

        ibsmem in(out.data(), out.size());
        in.shortint = shortint;
        uint32_t d;
        uint16_t w;
        uint8_t b;
        ASSERT_TRUE(in.read4(&d));
        ASSERT_TRUE(in.read2(&w));
        ASSERT_TRUE(in.read1(&b));
        EXPECT_EQ(0x12345678u, d);
        EXPECT_EQ(0xabcd, w);
        EXPECT_EQ(0x7f, b);
        // The three zeros are the last bytes, so skipping them lands exactly on the end and one
        // more byte cannot be skipped.
        EXPECT_TRUE(in.skip(3));
        EXPECT_FALSE(in.skip(1));
    }
}

namespace {

struct strcase {
    int n;
    bytes head;           // the length bytes before the text
};

// Lengths up to 254 take one byte. 255 would clash with the marker 0xff, so from there on the
// marker comes first, then the length in two bytes, low byte first: 256 is ff 00 01. The highest
// length this form can hold is 65535.
const strcase strcases[] = {
    { 0, { 0x00 } },
    { 1, { 0x01 } },
    { 254, { 0xfe } },
    { 255, { 0xff, 0xff, 0x00 } },
    { 256, { 0xff, 0x00, 0x01 } },
    { 65535, { 0xff, 0xff, 0xff } },
};

}

TEST(encoding, strings_by_length)
{
    for (const strcase& c : strcases) {
        for (int shortint = 0; shortint < 2; shortint++) {
            SCOPED_TRACE(testing::Message() << c.n << " bytes, short " << shortint);
            std::string t = sampletext(c.n);
            obsmem out;
            out.shortint = shortint;
            ASSERT_TRUE(out.writestr(t.c_str()));
            ASSERT_EQ(c.head.size() + c.n, out.bytes().size());
            EXPECT_EQ(ts::hex(c.head), ts::hex(out.data(), c.head.size()));
            EXPECT_EQ(t, std::string((const char*)out.data() + c.head.size(), c.n));

            // Both readers give the text back and stop right after it.
            bytes stored = out.bytes();
            // The extra byte gives a reader that runs one byte too far something to consume, which
            // the position check then reveals.
            stored.push_back(0x5a);
            ibsmem in(stored.data(), (int)stored.size());
            in.shortint = shortint;
            dstring d("old");
            ASSERT_TRUE(in.readdstr(&d));
            EXPECT_EQ(t, d.text());
            EXPECT_EQ(c.n, d.length());
            EXPECT_EQ((int)stored.size() - 1, in.pos());

            // The buffer has room for exactly the text and its terminator, the smallest size that
            // must succeed.
            std::vector<char> buf(c.n + 1, 'x');
            ibsmem in2(stored.data(), (int)stored.size());
            in2.shortint = shortint;
            ASSERT_TRUE(in2.readstr(buf.data(), (int)buf.size()));
            EXPECT_EQ(t, buf.data());
            EXPECT_EQ((int)stored.size() - 1, in2.pos());
        }
    }
}

TEST(encoding, string_over_65535_bytes_is_refused_unwritten)
{
    // 65536 is one more than two length bytes can express. The size staying 0 shows that the
    // refusal comes before even the marker is written.
    std::string t = sampletext(65536);
    obsmem out;
    EXPECT_FALSE(out.writestr(t.c_str()));
    EXPECT_EQ(0, out.size());
    dstring d(t.c_str());
    EXPECT_FALSE(out.writedstr(d));
    EXPECT_EQ(0, out.size());
}

TEST(encoding, char_buffer_takes_only_what_fits)
{
    // "abcd" needs 5 bytes with its terminator.
    const unsigned char stored[] = { 4, 'a', 'b', 'c', 'd', 0xee, 0xee };
    char buf[8];
    memset(buf, 'x', sizeof buf);
    ibsmem in(stored, sizeof stored);
    // Only the four bytes beyond the announced size are checked; what a refused read leaves inside
    // the first four is left open.
    EXPECT_FALSE(in.readstr(buf, 4));
    EXPECT_EQ(std::string(4, 'x'), std::string(buf + 4, 4)) << "written past the buffer";

    ibsmem in2(stored, sizeof stored);
    ASSERT_TRUE(in2.readstr(buf, 5));
    EXPECT_STREQ("abcd", buf);

    // A long length announced in front of a short buffer.
    const unsigned char big[] = { 0xff, 0x00, 0x10, 'a' };
    // The bytes ff 00 10 announce 4096 characters, far more than both the buffer and the input
    // hold.
    ibsmem in3(big, sizeof big);
    memset(buf, 'x', sizeof buf);
    EXPECT_FALSE(in3.readstr(buf, 4));
    EXPECT_EQ(std::string(4, 'x'), std::string(buf + 4, 4));
}

TEST(encoding, truncated_string_fails)
{
    struct cut { const char* name; bytes stored; };
    const cut cuts[] = {
        { "nothing", {} },
        { "inside the 2-byte length", { 0xff, 0x00 } },
        { "after the 2-byte length", { 0xff, 0x00, 0x01 } },
        { "inside the text", { 0x05, 'a', 'b' } },
        { "inside a long text", { 0xff, 0x00, 0x01, 'a', 'b' } },
    };
    for (const cut& c : cuts) {
        SCOPED_TRACE(c.name);
        ibsmem in(c.stored.data(), (int)c.stored.size());
        dstring d("kept");
        EXPECT_FALSE(in.readdstr(&d));
        EXPECT_STREQ("kept", d.text());         // a failed read leaves the old text
        ibsmem in2(c.stored.data(), (int)c.stored.size());
        // The longest text announced is 256 bytes, which fits in 400, so a failure comes from the
        // missing input and not from the buffer size.
        char buf[400];
        strcpy(buf, "kept");
        EXPECT_FALSE(in2.readstr(buf, sizeof buf));
        EXPECT_STREQ("kept", buf);
    }
}

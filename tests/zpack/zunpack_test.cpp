// The decompressor stand-in reads back what zpack writes and never passes a
// damaged member as sound.
#include <gtest/gtest.h>
#include <zlib.h>

#include "zpkbind.h"

class zunpacklib : public ::testing::Test {
protected:
    const zpklib& z = zpk();
    void SetUp() override
    {
        ASSERT_TRUE(z.bound());
        z.uclose();
        z.close();
    }
};

TEST_F(zunpacklib, reads_back_every_level_and_input)
{
    static const struct { const char* name; bytes data; int block; } inputs[] = {
        {"empty", {}, 4096},
        {"small", textbytes(300), 7},
        {"random", randombytes(1 << 20), 65536},
        {"text", textbytes(1 << 20), 100000},
    };
    for (int level : {1, 5, 9})
        for (auto& in : inputs) {
            unpacked u = unpack(pack(zpkgzip, level, in.data), in.block);
            EXPECT_EQ(0, u.open) << in.name << " " << level;
            EXPECT_EQ(0, u.lastread) << in.name << " " << level;
            EXPECT_EQ(0, u.close) << in.name << " " << level;
            EXPECT_TRUE(u.data == in.data) << in.name << " " << level;
        }
}

// Each damage gives its own code: from Open for the header, else from the
// Read that meets it and again from Close.
TEST_F(zunpacklib, refuses_damaged_members)
{
    const bytes good = pack(zpkgzip, 9, textbytes(20000));
    static const struct {
        const char* name;
        void (*damage)(bytes&);
        int open, code;
    } cases[] = {
        {"CRC byte flipped", [](bytes& b) { b[b.size() - 6] ^= 0x01; }, 0, 8},
        {"ISIZE byte flipped", [](bytes& b) { b[b.size() - 3] ^= 0x01; }, 0, 7},
        {"reserved block type", [](bytes& b) { b[10] |= 0x06; }, 0, 5},
        {"deflate data cut", [](bytes& b) { b.resize(b.size() / 2); }, 0, 5},
        {"trailer cut", [](bytes& b) { b.resize(b.size() - 3); }, 0, 5},
        {"trailer missing", [](bytes& b) { b.resize(b.size() - 8); }, 0, 5},
        {"bad magic", [](bytes& b) { b[1] = 0x8C; }, 2, 2},
        {"not deflate", [](bytes& b) { b[2] = 7; }, 3, 3},
        {"reserved flag", [](bytes& b) { b[3] = 0x20; }, 3, 3},
        {"header cut", [](bytes& b) { b.resize(6); }, 4, 4},
        {"nothing", [](bytes& b) { b.clear(); }, 4, 4},
    };
    for (auto& c : cases) {
        bytes m = good;
        c.damage(m);
        unpacked u = unpack(m);
        EXPECT_EQ(c.open, u.open) << c.name;
        if (c.open) {
            EXPECT_EQ(c.code, z.uerror()) << c.name;
            continue;
        }
        EXPECT_EQ(-1, u.lastread) << c.name;
        EXPECT_EQ(c.code, u.error) << c.name;
        EXPECT_EQ(c.code, u.close) << c.name;
    }
}

// Whatever single byte of a member is damaged, it is refused or it still
// reads back the very same data (a flag that is only a hint, padding bits).
TEST_F(zunpacklib, no_damaged_byte_passes)
{
    const bytes data = textbytes(3000);
    const bytes good = pack(zpkgzip, 9, data);
    int refused = 0;
    for (size_t at = 0; at < good.size(); at++)
        for (unsigned char x : {0x01, 0x80, 0xFF}) {
            bytes m = good;
            m[at] ^= x;
            unpacked u = unpack(m, 512);
            int sound = u.open == 0 && u.close == 0;
            EXPECT_TRUE(!sound || u.data == data) << "byte " << at << " ^ " << (int)x;
            refused += !sound;
        }
    // Only the time stamp, XFL, OS, the text hint and padding may change.
    EXPECT_GE(refused, 3 * (int)good.size() - 3 * 6 - 2);
}

TEST_F(zunpacklib, close_before_the_end_is_more_data)
{
    const bytes m = pack(zpkgzip, 9, randombytes(100000));
    source.data = &m;
    source.pos = 0;
    ASSERT_EQ(0, z.uopen(sourceget, zpkgzip));
    unsigned char buf[1000];
    EXPECT_EQ(1000, z.uread(buf, sizeof buf));
    EXPECT_EQ(6, z.uclose());
    EXPECT_EQ(6, z.uerror());
}

TEST_F(zunpacklib, lifecycle)
{
    unsigned char buf[100];
    EXPECT_EQ(-1, z.uread(buf, sizeof buf));
    EXPECT_EQ(0, z.uerror());
    EXPECT_EQ(-1, z.uclose());
    EXPECT_EQ(0, z.uerror());

    const bytes m = pack(zpkgzip, 9, textbytes(50));
    source.data = &m;
    source.pos = 0;
    EXPECT_EQ(3, z.uopen(sourceget, zpkzip)) << "only gzip members are read";
    EXPECT_EQ(0, source.pos);

    // Memory taken ahead; the end answers 0 again and again.
    EXPECT_EQ(0, z.ualloc());
    ASSERT_EQ(0, z.uopen(sourceget, zpkgzip));
    EXPECT_EQ(50, z.uread(buf, sizeof buf));
    EXPECT_EQ(0, z.uread(buf, sizeof buf));
    EXPECT_EQ(0, z.uread(buf, sizeof buf));
    EXPECT_EQ(-1, z.uread(buf, -5));
    EXPECT_EQ(0, z.uclose());

    // Free with a member open: nothing reads released memory.
    source.pos = 0;
    ASSERT_EQ(0, z.uopen(sourceget, zpkgzip));
    z.ufree();
    EXPECT_EQ(-1, z.uread(buf, sizeof buf));
    EXPECT_EQ(0, z.uerror());
    EXPECT_EQ(6, z.uclose());

    source.pos = 0;
    EXPECT_EQ(50u, unpack(m).data.size());
}

// Members from other writers may carry the optional header fields.
TEST_F(zunpacklib, skips_optional_header_fields)
{
    const bytes data = textbytes(2000);
    const bytes plain = pack(zpkgzip, 9, data);
    bytes head = {0x1F, 0x8B, 8, 4 | 8 | 16 | 2, 1, 2, 3, 4, 0, 3,
        5, 0, 'a', 'b', 2, 0, 'x', 'y',     // extra field
        'n', 'a', 'm', 'e', 0,
        'n', 'o', 't', 'e', 0};
    uint32_t hcrc = crc32(0, head.data(), (uInt)head.size());
    head.push_back((unsigned char)hcrc);
    head.push_back((unsigned char)(hcrc >> 8));
    bytes m = head;
    m.insert(m.end(), plain.begin() + 10, plain.end());
    unpacked u = unpack(m);
    EXPECT_EQ(0, u.open);
    EXPECT_EQ(0, u.close);
    EXPECT_TRUE(u.data == data);

    m[head.size() - 1] ^= 1;
    EXPECT_EQ(8, unpack(m).open);
}

// The FILE-backed field streams on real files.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

#include "bsfile.h"
#include "dstring.h"
#include "fstrm.h"
#include "memstrm.h"
#include "testsupport.h"
#include "txtfile.h"

namespace {

// The same bytes through any output stream: the file must hold what memory holds.
int putall(obstrm* s, const std::string& big)
{
    // The chain stops at the first write that fails, so a true result means all four were taken.
    return s->writeint(-5) && s->writestr("name") && s->writeraw(big.data(), (int)big.size()) &&
           s->putc(0x7e);
}

}

TEST(bsfile, writes_what_memory_streams_write_and_reads_it_back)
{
    ts::tempdir dir;
    std::string path = dir.file("rec.bin");
    std::string big(100000, 0);
    // i * 7 alone repeats every 256 bytes; i / 251 shifts the pattern, so a block read from the
    // wrong place shows. Byte 0 is 0, while byte 256 is 1793 cut to 8 bits, which is 1.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = (char)(i * 7 + i / 251);

    obsmem mem;
    ASSERT_TRUE(putall(&mem, big));
    obsFILE out(path.c_str());
    EXPECT_FALSE(out.valid());
    ASSERT_TRUE(out.open());
    EXPECT_TRUE(out.valid());
    ASSERT_TRUE(putall(&out, big));
    EXPECT_TRUE(out.close());
    EXPECT_FALSE(out.valid());
    // Compared only after close, since until then bytes may still wait in the FILE's buffer.
    EXPECT_TRUE(ts::readfile(path) == mem.bytes());

    ibsFILE in(path.c_str());
    ASSERT_TRUE(in.open());
    EXPECT_EQ((long)mem.size(), in.length());
    int v = 0;
    dstring name;
    std::vector<char> back(big.size());
    ASSERT_TRUE(in.readint(&v));
    ASSERT_TRUE(in.readdstr(&name));
    // The integer takes 4 bytes and the text 5, so the next read starts at 9.
    EXPECT_EQ(4 + 5, (int)ftell(in.file)) << "length must not move the position";
    ASSERT_TRUE(in.readblock(back.data(), (int)back.size()));
    EXPECT_EQ(-5, v);
    EXPECT_STREQ("name", name.text());
    EXPECT_TRUE(std::string(back.data(), back.size()) == big);
    EXPECT_EQ(0x7e, in.getc());
    // 0x7e was the last byte, yet the end is not known until the next getc finds nothing.
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(-1, in.getc());
    EXPECT_TRUE(in.eof());

    ASSERT_TRUE(in.canseek());
    // Offset 4 skips the integer and lands on the text.
    ASSERT_TRUE(in.seek(4, SEEK_SET));
    EXPECT_FALSE(in.eof());
    ASSERT_TRUE(in.readdstr(&name));
    EXPECT_STREQ("name", name.text());
    EXPECT_TRUE(in.close());
    EXPECT_FALSE(in.valid());
    EXPECT_EQ(-1, in.getc());
}

// A file past 2 GB, and past 4 GB, is read where its bytes are: its length
// and every position are 64-bit. The files are sparse: only the bytes at
// either end are stored.
TEST(bsfile, lengths_and_positions_pass_2_gb)
{
    ts::tempdir dir;
    std::string path = dir.file("big.gz");
    const unsigned char head[2] = { 0x1f, 0x8b }, tail[4] = { 0x78, 0x56, 0x34, 0x12 };
    // One size just past the signed 32-bit limit, one between the signed and unsigned limits, and
    // one past 4 GB, where 5368709126 cut to 32 bits would pass for 1073741830.
    for (int64_t size : { 0x80000000LL + 6, 3LL << 30, (5LL << 30) + 6 }) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(ts::sparsefile(path, size, std::string((const char*)head, 2),
                                   std::string((const char*)tail, 4)));

        ibsFILE in(path.c_str());
        ASSERT_TRUE(in.open());
        EXPECT_EQ(size, in.length());
        unsigned char b[4] = {};
        ASSERT_TRUE(in.readraw(b, 2));
        EXPECT_EQ(0, memcmp(b, head, 2));
        EXPECT_EQ(size - 2, in.remaining());
        ASSERT_TRUE(in.seek(size - 4, SEEK_SET));
        EXPECT_EQ(4, in.remaining());
        ASSERT_TRUE(in.readraw(b, 4));
        EXPECT_EQ(0, memcmp(b, tail, 4));
        EXPECT_EQ(0, in.remaining());
        ASSERT_TRUE(in.seek(-size, SEEK_END));
        EXPECT_EQ(0x1f, in.getc());
        // getc left the position at 1, so this goes to size - 3, the second byte of tail.
        ASSERT_TRUE(in.seek(size - 4, SEEK_CUR));
        EXPECT_EQ(0x56, in.getc());
        EXPECT_TRUE(in.close());
        DeleteFileA(path.c_str());
    }
}

TEST(bsfile, failures_are_reported)
{
    ts::tempdir dir;
    ibsFILE in(dir.file("missing.bin").c_str());
    EXPECT_FALSE(in.open());
    EXPECT_FALSE(in.valid());
    // Closing a stream that never opened counts as success; writing to one, as below, fails.
    EXPECT_TRUE(in.close());

    obsFILE nowhere(dir.file("no\\such\\folder.bin").c_str());
    EXPECT_FALSE(nowhere.open());
    EXPECT_FALSE(nowhere.putc('x'));
    EXPECT_EQ(0, nowhere.write("ab", 2));
}

// Written bytes sit in the FILE's buffer until close: a device that takes
// none of them must make close fail, not report a saved file.
TEST(bsfile, close_reports_a_failed_flush)
{
    // Under Wine, drive Z: is normally the Linux root, and /dev/full can be opened for writing but
    // refuses the bytes once they are flushed. Where the path cannot be opened, the test is
    // skipped.
    const char* full = "Z:\\dev\\full";
    FILE* probe = fopen(full, "wb");
    if (!probe)
        GTEST_SKIP() << "no " << full << " here";
    fclose(probe);

    obsFILE out(full);
    ASSERT_TRUE(out.open());
    // The text is short enough to stay in the buffer, so this write succeeds and the error comes
    // out only in close.
    EXPECT_TRUE(out.writestr("held in the buffer"));
    EXPECT_FALSE(out.close());
    EXPECT_FALSE(out.valid());

    txtfile t;
    ASSERT_TRUE(t.open(conpath(full), 0));
    EXPECT_TRUE(t.writeitem("held in the buffer"));
    EXPECT_FALSE(t.close());

    int ok = 0;
    fstrm f(&ok, conpath(full), "wb");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(f.writestr("held in the buffer"));
    EXPECT_FALSE(f.close());
    EXPECT_EQ(fstrm::short_io, f.error);
}

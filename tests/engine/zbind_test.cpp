// The compressor and decompressor bindings: the sink's and source's answers
// with and without the libraries, the pump counter, the size trailer, and
// the pump gate.
#include "zbind.h"
#include "zpack.h"
#include "bsfile.h"
#include "memstrm.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// An output stream that cannot be opened.
class shutstrm : public obsmem {
public:
    int open() override { return 0; }
    int valid() override { return 0; }
};

// Unloads in the destructor, so the library is also released when a failed ASSERT leaves the test
// early.
struct lib {
    zlibbind b;
    explicit lib(const char* name) { b.load(name); }
    ~lib() { b.unload(); }
};

TEST(zbind, sinkthatcannotopen)
{
    zipsink sink;
    shutstrm out;
    // Without any library: a call into it would answer -1, not 9.
    EXPECT_EQ(9, sink.create(&out, 2, 9));
    EXPECT_EQ(0, sink.ok);
    EXPECT_EQ(-1, sink.write("x", 1));
    // With the real library, nothing was started there either.
    ASSERT_TRUE(sink.load("zpack.dll"));
    EXPECT_EQ(9, sink.create(&out, 2, 9));
    // Fetched and called past the sink, to ask the library itself: -1 shows that create() gave up
    // before starting a stream there.
    zpkzipclose_t zclose = (zpkzipclose_t)sink.find("ZpkZipClose");
    ASSERT_TRUE(zclose);
    EXPECT_EQ(-1, zclose()) << "no stream is open in the library";
    EXPECT_EQ(0, sink.close()) << "a sink never opened closes with 0";
    sink.unload();
    zipsink fresh;
    EXPECT_EQ(0, fresh.close());
}

TEST(zbind, librarywithouttheexports)
{
    // kernel32 is loaded and has none of the names.
    lib k("kernel32.dll");
    ASSERT_TRUE(k.b.library);
    zipsink sink;
    // The handle is borrowed in place of a load(). k loaded the library and unloads it when the
    // test ends.
    sink.library = k.b.library;
    obsmem out;
    EXPECT_EQ(-1, sink.create(&out, 2, 9));
    EXPECT_EQ(-1, sink.write("abc", 3));
    EXPECT_EQ(-1, sink.close());
    unzipsrc src;
    src.library = k.b.library;
    ibsmem in("abc", 3);
    EXPECT_EQ(-1, src.open(&in, 2));
    EXPECT_EQ(-1, src.read(0, 0));
    EXPECT_EQ(-1, src.close());
    EXPECT_EQ(-1, ZpkGetError(&k.b));
    EXPECT_EQ(-1, ZpkUnzAlloc(&k.b));
    // Gives no answer to check; the point is that it returns although the function is not there.
    ZpkUnzFree(&k.b);
    zlibbind none;
    EXPECT_EQ(-1, ZpkGetError(&none));
}

// The watch is a plain function without arguments, so record() has to find the test's objects
// through these two globals.
std::vector<int>* consults;
obsmem* counted;

void record()
{
    // The byte being put is not in the stream yet when the consult comes, hence the + 1: with 128
    // bytes stored this records 129.
    consults->push_back(counted->size() + 1);
}

TEST(zbind, pumpconsultedevery129bytes)
{
    std::vector<int> seen;
    obsmem out;
    consults = &seen;
    counted = &out;
    setconsultwatch(record);
    zipsink sink;
    ASSERT_TRUE(out.open());
    // create() is bypassed: with out and ok set by hand, putbyte() works without a library.
    sink.out = &out;
    sink.ok = 1;
    // putbyte() answers with the byte it stored, so 256 comes back as 0. 300 bytes pass two
    // consults, at 129 and 258; the next would be at 387.
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(i & 0xFF, sink.putbyte(i));
    // Taken off before the test ends, because consults and counted point at its local variables.
    setconsultwatch(0);
    EXPECT_EQ((std::vector<int>{ 129, 258 }), seen);
    EXPECT_EQ(300, out.size());
}

TEST(zbind, sinkfailurecleansok)
{
    // The stream holds ten bytes, so the eleventh is the one that fails.
    obsmem out(10);
    zipsink sink;
    ASSERT_TRUE(out.open());
    sink.out = &out;
    sink.ok = 1;
    for (int i = 0; i < 10; i++)
        ASSERT_EQ(7, sink.putbyte(7));
    EXPECT_EQ(-1, sink.putbyte(7));
    EXPECT_EQ(0, sink.ok);
    EXPECT_EQ(-1, sink.putbyte(7)) << "a failed sink stays failed";
}

TEST(zbind, sizetrailer)
{
    ts::tempdir d;
    // The gzip signature and then the size, low byte first: 78 56 34 12 reads as 0x12345678.
    const unsigned char bytes[] = { 0x1f, 0x8b, 0x78, 0x56, 0x34, 0x12 };
    // Writes only the first n bytes. Up to 5 there is no room for both signature and size, and the
    // answer is 0.
    for (int n = 0; n <= 6; n++) {
        std::string f = d.file(("t" + std::to_string(n)).c_str());
        ASSERT_TRUE(ts::writefile(f, bytes, n));
        ibsFILE in(f.c_str());
        EXPECT_EQ(n == 6 ? 0x12345678u : 0u, compressedsize(&in)) << n << " bytes";
    }
    ibsFILE missing(d.file("none").c_str());
    EXPECT_EQ(0u, compressedsize(&missing));
    ibsmem noseek("", 0);   // a seekable memory stream of 0 bytes
    EXPECT_EQ(0u, compressedsize(&noseek));
}

// The trailer of a member past 2 GB and past 4 GB is read where it is. The
// files are sparse: only the bytes at either end are stored.
TEST(zbind, sizetrailerpast2gb)
{
    ts::tempdir d;
    std::string f = d.file("big.gz");
    const unsigned char head[2] = { 0x1f, 0x8b }, tail[4] = { 0x78, 0x56, 0x34, 0x12 };
    for (int64_t size : { 3LL << 30, (5LL << 30) + 6 }) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(ts::sparsefile(f, size, std::string((const char*)head, 2),
                                   std::string((const char*)tail, 4)));
        ibsFILE in(f.c_str());
        EXPECT_EQ(0x12345678u, compressedsize(&in));
    }
}

// Through the real libraries: a round trip, and the clean end of the input.
TEST(zbind, roundtrip)
{
    ts::tempdir d;
    std::string packed = d.file("data.gz");
    std::vector<unsigned char> data(100000);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (unsigned char)(i * 7 % 251 ^ (i >> 9));
    {
        zipsink sink;
        obsFILE out(packed.c_str());
        ASSERT_TRUE(sink.load("zpack.dll"));
        ASSERT_EQ(0, sink.create(&out, 2, 9));
        ASSERT_EQ(60000, sink.write(data.data(), 60000));
        // Continues the same stream; the trailer has to count both writes, 60000 + 40000.
        ASSERT_EQ(40000, sink.write(data.data() + 60000, 40000));
        EXPECT_GT(sink.close(), 0);
        sink.unload();
    }
    ibsFILE t(packed.c_str());
    EXPECT_EQ(100000u, compressedsize(&t));

    unzipsrc src;
    ibsFILE in(packed.c_str());
    ASSERT_TRUE(src.load("zunpack.dll"));
    ASSERT_EQ(0, src.open(&in, 2));
    std::vector<unsigned char> back;
    unsigned char buf[4096];
    int n;
    while ((n = src.read(buf, sizeof buf)) > 0)
        back.insert(back.end(), buf, buf + n);
    // 0 is the end of the data and a negative value an error. Both end the loop, so n is checked
    // afterwards.
    EXPECT_EQ(0, n);
    EXPECT_EQ(-1, src.getbyte()) << "the input is at its end";
    // getbyte() answers -1 here too, so ok is what tells a clean end from a failure.
    EXPECT_EQ(1, src.ok) << "a clean end keeps the source ok";
    EXPECT_EQ(0, src.close());
    src.unload();
    EXPECT_TRUE(back == data);
}

TEST(zbind, pumpgate)
{
    // The gap is shared by the whole program, so it is kept here and put back on the last line.
    int gap = pumpgap();
    EXPECT_EQ(10, gap) << "the default gap";
    MSG m;
    setpumpgap(0);
    EXPECT_EQ(1, pumpconsult());
    // Within a long gap a consult leaves the queue alone.
    setpumpgap(600000);
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    EXPECT_EQ(0, pumpconsult());
    // PM_NOREMOVE leaves the message in the queue, so the next consult still has it to dispatch.
    EXPECT_TRUE(PeekMessageA(&m, 0, WM_APP, WM_APP, PM_NOREMOVE));
    setpumpgap(0);
    EXPECT_EQ(1, pumpconsult());
    EXPECT_FALSE(PeekMessageA(&m, 0, WM_APP, WM_APP, PM_NOREMOVE)) << "dispatched";
    setpumpgap(gap);
}

}

// The compressor library through its six exports, as the builder binds them.
#include <gtest/gtest.h>
#include <algorithm>
#include <limits.h>
#include <string.h>
#include <zlib.h>

#include "testsupport.h"
#include "zpkbind.h"

class zpacklib : public ::testing::Test {
protected:
    const zpklib& z = zpk();
    void SetUp() override
    {
        ASSERT_TRUE(z.bound());
        z.close();      // no stream left open by an earlier case
        resetsink();
    }
};

// Text, incompressible bytes and a run of one letter in a single input: for 200000 they are asked
// for as 100000 and 50000, and the run fills the rest. The final resize makes the length n
// whatever the divisions rounded off.
static bytes mixed(size_t n)
{
    bytes b = textbytes(n / 2);
    bytes r = randombytes(n / 4);
    b.insert(b.end(), r.begin(), r.end());
    b.resize(n, 'x');
    return b;
}

// zlib called directly with the library's parameters.
static bytes rawdeflate(const bytes& in, int level)
{
    z_stream s;
    memset(&s, 0, sizeof s);
    // The negative window size asks for raw deflate data without zlib's own header and trailer, so
    // the result can be compared with what stands between a gzip header and its trailer.
    EXPECT_EQ(Z_OK, deflateInit2(&s, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY));
    // deflateBound gives room for the worst case, so one call with Z_FINISH must reach the end of
    // the stream.
    bytes out(deflateBound(&s, (uLong)in.size()));
    s.next_in = (Bytef*)in.data();
    s.avail_in = (uInt)in.size();
    s.next_out = out.data();
    s.avail_out = (uInt)out.size();
    EXPECT_EQ(Z_STREAM_END, deflate(&s, Z_FINISH));
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

TEST_F(zpacklib, exports_keep_names_and_ordinals)
{
    static const struct { const char* dll; const char* names[6]; } libs[] = {
        {"zpack.dll", {"ZpkZipAlloc", "ZpkZipCreate", "ZpkZipWrite", "ZpkZipFree",
            "ZpkZipClose", "ZpkGetError"}},
        {"zunpack.dll", {"ZpkUnzOpen", "ZpkUnzRead", "ZpkUnzClose", "ZpkUnzAlloc",
            "ZpkUnzFree", "ZpkGetError"}},
    };
    for (auto& l : libs) {
        // GetModuleHandleA finds a DLL that is loaded already, so this leans on the binding
        // checked in SetUp.
        HMODULE h = GetModuleHandleA(l.dll);
        ASSERT_TRUE(h != 0) << l.dll;
        for (int i = 0; i < 6; i++) {
            FARPROC byname = GetProcAddress(h, l.names[i]);
            EXPECT_TRUE(byname != 0) << l.names[i];
            // Ordinals count from 1 in the order of the list: the name at index 0 must be ordinal
            // 1, at the same address. Callers that bind by number depend on this order.
            EXPECT_EQ(byname, GetProcAddress(h, MAKEINTRESOURCEA(i + 1))) << l.names[i];
        }
        EXPECT_TRUE(GetProcAddress(h, MAKEINTRESOURCEA(7)) == 0) << l.dll;
    }
}

TEST_F(zpacklib, bad_format_or_level_opens_nothing)
{
    // The first three cases pair a bad format with a good level, the other five format 1 or 2 with
    // a level of 0, 10 or -9.
    static const struct { int format, level; } cases[] = {
        {0, 9}, {3, 9}, {-1, 5}, {2, 0}, {2, 10}, {1, 0}, {1, 10}, {2, -9}};
    for (auto c : cases) {
        resetsink();
        EXPECT_EQ(3, z.create(sinkput, c.format, c.level)) << c.format << "/" << c.level;
        EXPECT_EQ(3, z.error());
        EXPECT_EQ(0, sink.calls);
        unsigned char b = 'a';
        // Without a stream Write answers -1, yet sets the last error to 0, so the 3 left by Create
        // must be gone afterwards.
        EXPECT_EQ(-1, z.write(&b, 1));
        EXPECT_EQ(0, z.error());
        EXPECT_EQ(0, sink.calls);
    }
}

TEST_F(zpacklib, empty_stream_is_header_final_block_and_trailer)
{
    bytes gz = pack(zpkgzip, 9, {});
    // Ten header bytes (signature, method 8, no flags, time 0, extra flags 2 for level 9, system
    // 11), the empty final block 03 00, then CRC and length of four bytes each, both 0: 20 bytes
    // in all.
    const bytes wantgz = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 2, 11, 0x03, 0x00,
        0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ts::hex(wantgz), ts::hex(gz));

    bytes zip = pack(zpkzip, 9, {});
    // 30 bytes of local header, 2 of deflate data, 16 of data descriptor, 46 of directory entry
    // and 22 of end record. No name is stored, which keeps the headers at their least size.
    ASSERT_EQ(116u, zip.size());
    // The time and date come from the clock; every other byte is fixed.
    unsigned char t0 = zip[10], t1 = zip[11], d0 = zip[12], d1 = zip[13];
    const bytes wantzip = {
        0x50, 0x4B, 3, 4, 19, 0, 10, 0, 8, 0, t0, t1, d0, d1,  // local header
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x03, 0x00,                                             // empty final block
        0x50, 0x4B, 7, 8, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,   // data descriptor
        0x50, 0x4B, 1, 2, 0x14, 0x0B, 19, 0, 10, 0, 8, 0, t0, t1, d0, d1,
        0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,                     // CRC and sizes
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // the rest, all 0
        0x50, 0x4B, 5, 6, 0, 0, 0, 0, 1, 0, 1, 0, 46, 0, 0, 0, 48, 0, 0, 0, 0, 0};
    EXPECT_EQ(ts::hex(wantzip), ts::hex(zip));
}

TEST_F(zpacklib, extra_flags_follow_level)
{
    for (int level = 1; level <= 9; level++) {
        // Level 1 is marked as fastest with 4 and level 9 as best with 2; the levels between leave
        // the mark at 0.
        unsigned xfl = level == 1 ? 4 : level == 9 ? 2 : 0;
        bytes gz = pack(zpkgzip, level, textbytes(1000));
        EXPECT_EQ(xfl, gz[8]) << level;
        bytes zip = pack(zpkzip, level, textbytes(1000));
        uint32_t c = le32at(zip, zip.size() - 22 + 16) - 46;   // the directory's offset
        // In a ZIP file the level's mark shares the flags word with bit 3 (8), which says that CRC
        // and sizes follow the data. The directory keeps its copy 8 bytes into the entry. The 46
        // taken off c is added back there: an offset of 48 makes c 2 and the place 56.
        EXPECT_EQ(xfl | 8, le16at(zip, 6)) << level;
        EXPECT_EQ(xfl | 8, le16at(zip, 46 + c + 8)) << level;
    }
}

TEST_F(zpacklib, write_of_nothing_changes_nothing)
{
    bytes data = textbytes(5000);
    bytes plain = pack(zpkgzip, 9, data);

    resetsink();
    ASSERT_EQ(0, z.create(sinkput, zpkgzip, 9));
    // A null pointer is accepted when the length is 0. Neither empty write may end a block or
    // flush, since the output must match the plain run byte for byte.
    EXPECT_EQ(0, z.write(0, 0));
    EXPECT_EQ(2500, z.write(data.data(), 2500));
    EXPECT_EQ(0, z.write(data.data(), 0));
    EXPECT_EQ(2500, z.write(data.data() + 2500, 2500));
    // Close answers the size of the whole stream, header and trailer included.
    EXPECT_EQ((int)plain.size(), z.close());
    EXPECT_EQ(ts::hex(plain), ts::hex(sink.got));
}

// Write and Close with no usable stream: -1, error 0, the callback untouched.
TEST_F(zpacklib, write_and_close_without_stream)
{
    static const struct {
        const char* name;
        void (*before)(const zpklib&);
    } situations[] = {
        {"after close", [](const zpklib& z) { z.create(sinkput, zpkgzip, 9), z.close(); }},
        {"after failed create", [](const zpklib& z) { z.create(sinkput, zpkgzip, 0); }},
        // The callback is still set, the memory is gone.
        {"after free", [](const zpklib& z) { z.create(sinkput, zpkgzip, 9), z.free(); }},
    };
    unsigned char b[10] = {0};
    for (auto st : situations) {
        const char* s = st.name;
        st.before(z);
        // Counted after the preparing step, because a successful Create has already passed a
        // header to the callback.
        long long calls = sink.calls;
        EXPECT_EQ(-1, z.write(b, sizeof b)) << s;
        EXPECT_EQ(0, z.error()) << s;
        EXPECT_EQ(-1, z.close()) << s;
        EXPECT_EQ(0, z.error()) << s;
        EXPECT_EQ(calls, sink.calls) << s;
    }
    // The library is usable again.
    bytes data = textbytes(300);
    EXPECT_EQ(data, unpack(pack(zpkgzip, 9, data)).data);
}

TEST_F(zpacklib, negative_length_is_refused_and_the_stream_stays_sound)
{
    bytes data = randombytes(3000);
    ASSERT_EQ(0, z.create(sinkput, zpkgzip, 5));
    EXPECT_EQ(-1, z.write(data.data(), -1));
    EXPECT_EQ(-1, z.write(data.data(), INT_MIN));
    EXPECT_EQ(10, z.error());
    // The refused calls took no data: the same stream accepts these 3000 bytes and unpacks to
    // exactly them.
    EXPECT_EQ(3000, z.write(data.data(), 3000));
    EXPECT_EQ((int)sink.got.size(), z.close());
    unpacked u = unpack(sink.got);
    EXPECT_EQ(0, u.close);
    EXPECT_EQ(data, u.data);
}

TEST_F(zpacklib, callback_failing_in_header)
{
    for (int format : {zpkgzip, zpkzip}) {
        // The sink accepts two bytes and refuses the third. That leaves the two signature bytes in
        // got, but three calls counted.
        resetsink(2);
        EXPECT_EQ(9, z.create(sinkput, format, 9));
        EXPECT_EQ(9, z.error());
        const bytes first = format == zpkgzip ? bytes{0x1F, 0x8B} : bytes{0x50, 0x4B};
        EXPECT_EQ(first, sink.got);
        EXPECT_EQ(3, sink.calls);
        // The stream stays open but lost a byte: it can't end as a sound one.
        unsigned char b = 'a';
        EXPECT_EQ(-1, z.write(&b, 1));
        EXPECT_EQ(9, z.error());
        // The first Close ends the damaged stream and reports its error 9. The second finds no
        // stream and answers like any call without one, with error 0.
        EXPECT_EQ(-1, z.close());
        EXPECT_EQ(9, z.error());
        EXPECT_EQ(-1, z.close());
        EXPECT_EQ(0, z.error());
    }
}

// The callback refuses a byte during Write, during the last deflate block or
// in the trailer: that call answers -1 with error 9 and stops at that byte.
TEST_F(zpacklib, callback_failing_in_write_and_close)
{
    // The last block, which Close puts out, holds the 5000 bytes past 1 MB.
    const bytes data = randombytes((1 << 20) + 5000);
    // at is how many bytes the sink accepts; negative values count from the end. The gzip trailer
    // has 8 bytes, so -40 fails in the deflate data and -8 on the first trailer byte. A ZIP file
    // ends with 16 + 46 + 22 = 84 bytes: -100 fails in the data, -84 at the start of the
    // descriptor, -50 in the directory entry and -3 in the end record.
    static const struct { int format; long long at; int inwrite; } cases[] = {
        {zpkgzip, 1000, 1}, {zpkzip, 1000, 1},
        {zpkgzip, -40, 0}, {zpkgzip, -8, 0}, {zpkgzip, -1, 0},
        {zpkzip, -100, 0}, {zpkzip, -84, 0}, {zpkzip, -50, 0}, {zpkzip, -3, 0}};
    for (auto c : cases) {
        // A run without failure gives the full length. The second run packs the same data at the
        // same level, so a place counted from the end hits the same field.
        long long whole = (long long)pack(c.format, 9, data).size();
        long long at = c.at < 0 ? whole + c.at : c.at;
        resetsink(at);
        ASSERT_EQ(0, z.create(sinkput, c.format, 9));
        int failed = 0;
        // The loop stops at the first refused write, so that Close is the next call on the damaged
        // stream.
        for (size_t i = 0; i < data.size() && !failed; i += 65536) {
            int n = (int)std::min<size_t>(65536, data.size() - i);
            failed = z.write(data.data() + i, n) == -1;
        }
        EXPECT_EQ(c.inwrite, failed) << c.format << " " << c.at;
        if (failed) {
            EXPECT_EQ(9, z.error());
        }
        EXPECT_EQ(-1, z.close()) << c.format << " " << c.at;
        EXPECT_EQ(9, z.error());
        EXPECT_EQ(at, (long long)sink.got.size());
        EXPECT_EQ(at + 1, sink.calls) << "no byte is offered after the refused one";
    }
}

TEST_F(zpacklib, zip_time_is_the_local_clock_at_create)
{
    SYSTEMTIME before, after;
    FILETIME fbefore, fafter, fentry;
    GetLocalTime(&before);
    resetsink();
    ASSERT_EQ(0, z.create(sinkput, zpkzip, 9));
    GetLocalTime(&after);
    // Create has already put out the local header. It is copied here, before Close adds the rest.
    bytes head = sink.got;
    ASSERT_EQ(116, z.close());
    unsigned time = le16at(head, 10), date = le16at(head, 12);
    EXPECT_LE(time & 31, 29u) << "seconds are stored halved";
    ASSERT_TRUE(DosDateTimeToFileTime((WORD)date, (WORD)time, &fentry));
    SystemTimeToFileTime(&before, &fbefore);
    SystemTimeToFileTime(&after, &fafter);
    auto ticks = [](const FILETIME& f) { return (long long)f.dwHighDateTime << 32 | f.dwLowDateTime; };
    // FILETIME counts steps of 100 ns, ten million to a second.
    const long long second = 10000000;
    // The stored time has steps of two seconds and is rounded down: a clock at 12:00:05.9 is kept
    // as 12:00:04. It may therefore lie up to two seconds before the first reading, but not after
    // the second.
    EXPECT_GE(ticks(fentry), ticks(fbefore) - 2 * second);
    EXPECT_LE(ticks(fentry), ticks(fafter));
    // The central directory (after 2 bytes of deflate data) repeats them.
    const size_t central = 46 + 2;
    // central is 48: 30 bytes of header, 2 of data and 16 of descriptor. Within the entry the time
    // stands at 12 and the date at 14.
    EXPECT_EQ(time, le16at(sink.got, central + 12));
    EXPECT_EQ(date, le16at(sink.got, central + 14));
}

TEST_F(zpacklib, alloc_and_free_lifecycle)
{
    const bytes data = mixed(200000);
    // Packed before any explicit Alloc; the later stages must reproduce it whatever was allocated
    // or freed in between.
    const bytes plain = pack(zpkgzip, 1, data);

    EXPECT_EQ(0, z.alloc());
    EXPECT_EQ(0, z.alloc()) << "a second Alloc keeps what is held";
    EXPECT_EQ(plain, pack(zpkgzip, 1, data)) << "memory taken ahead serves any level";
    EXPECT_EQ(plain, pack(zpkgzip, 1, data)) << "Create after Close takes it again";

    EXPECT_EQ(0, z.alloc());
    // Free may be called again when nothing is held.
    z.free();
    z.free();
    EXPECT_EQ(plain, pack(zpkgzip, 1, data));

    // Free after a failed header leaves a stream nobody can use.
    resetsink(5);
    EXPECT_EQ(9, z.create(sinkput, zpkzip, 9));
    z.free();
    EXPECT_EQ(-1, z.close());
    EXPECT_EQ(0, z.error());

    // Nor does memory taken again bring back a stream that Free cut off:
    // its deflate state is gone, so its output could only be damaged.
    resetsink();
    ASSERT_EQ(0, z.create(sinkput, zpkgzip, 9));
    ASSERT_EQ(100000, z.write(data.data(), 100000));
    z.free();
    ASSERT_EQ(0, z.alloc());
    // Counted after Free and Alloc, so bytes written while the stream was sound don't matter; from
    // here on there may be no more.
    const long long given = sink.calls;
    EXPECT_EQ(-1, z.write(data.data() + 100000, 1000));
    EXPECT_EQ(0, z.error());
    EXPECT_EQ(-1, z.close());
    EXPECT_EQ(0, z.error());
    EXPECT_EQ(given, sink.calls);
    EXPECT_EQ(plain, pack(zpkgzip, 1, data)) << "a Create after it starts afresh";
}

TEST_F(zpacklib, create_while_open_abandons_the_stream)
{
    const bytes other = textbytes(4000);
    const bytes fresh = pack(zpkzip, 6, other);

    ASSERT_EQ(0, z.create(sinkput, zpkgzip, 9));
    bytes junk = randombytes(100000);
    ASSERT_EQ(100000, z.write(junk.data(), 100000));
    // Drops what the first stream has put out. From here the sink must hold the second stream
    // alone, with no trailer of the abandoned one.
    resetsink();
    ASSERT_EQ(0, z.create(sinkput, zpkzip, 6));
    ASSERT_EQ(4000, z.write(other.data(), 4000));
    EXPECT_EQ((int)fresh.size(), z.close());
    // Same bytes but for the clock fields.
    ASSERT_EQ(fresh.size(), sink.got.size());
    bytes got = sink.got, want = fresh;
    // Time and date take four bytes at 10 in the local header and at 12 in the directory entry,
    // which starts 46 bytes before the 22-byte end record. They are zeroed on both sides, since
    // the clock may have moved on between the runs.
    for (size_t at : {(size_t)10, want.size() - 22 - 46 + 12})
        for (int i = 0; i < 4; i++)
            got[at + i] = want[at + i] = 0;
    EXPECT_EQ(want, got);
}

// The deflate data is zlib's own, byte for byte, with or without Alloc, in
// whatever blocks the caller writes.
TEST_F(zpacklib, deflate_data_is_zlibs)
{
    const bytes data = mixed(1 << 20);
    for (int level : {1, 5, 9})
        for (int ahead : {0, 1}) {
            if (ahead) {
                ASSERT_EQ(0, z.alloc());
            }
            // Written in pieces of 7777 bytes, while rawdeflate() gets everything at once: equal
            // output shows that the division into writes leaves no trace.
            bytes gz = pack(zpkgzip, level, data, 7777);
            // 10 bytes of header and 8 of trailer. A shorter result would make the range for body
            // run backwards.
            ASSERT_GT(gz.size(), 18u);
            bytes body(gz.begin() + 10, gz.end() - 8);
            EXPECT_TRUE(body == rawdeflate(data, level)) << level << " " << ahead;
            EXPECT_EQ(crc32(0, data.data(), (uInt)data.size()), le32at(gz, gz.size() - 8));
            EXPECT_EQ(data.size(), le32at(gz, gz.size() - 4));
        }
}

// Over 4 GB the sizes wrap modulo 2^32 and the CRC stays exact; the
// decompressor agrees.
TEST_F(zpacklib, sizes_wrap_past_4gb)
{
    const size_t block = 16 << 20;
    const bytes zeros(block, 0);
    // 256 blocks of 16 MB are exactly 2^32 bytes, so the size in the trailer must come out as
    // 1000003.
    const uint64_t total = (uint64_t)256 * block + 1000003;
    ASSERT_EQ(0, z.create(sinkput, zpkgzip, 1));
    uLong want = crc32(0, Z_NULL, 0);
    uLong blockcrc = crc32(0, zeros.data(), (uInt)block);
    for (uint64_t left = total; left > 0;) {
        int n = (int)std::min<uint64_t>(left, block);
        ASSERT_EQ(n, z.write(zeros.data(), n));
        // A full block of zeros has the same CRC each time, so it is combined instead of computed
        // again over 4 GB. The shorter last piece is computed directly.
        want = n == (int)block ? crc32_combine(want, blockcrc, n) : crc32(want, zeros.data(), n);
        left -= n;
    }
    ASSERT_EQ((int)sink.got.size(), z.close());
    const bytes gz = sink.got;
    EXPECT_EQ((uint32_t)total, le32at(gz, gz.size() - 4));
    EXPECT_EQ((uint32_t)want, le32at(gz, gz.size() - 8));

    source.data = &gz;
    source.pos = 0;
    ASSERT_EQ(0, z.uopen(sourceget, zpkgzip));
    bytes buf(block);
    uint64_t got = 0;
    int n, nonzero = 0;
    while ((n = z.uread(buf.data(), (int)block)) > 0) {
        got += n;
        nonzero |= memcmp(buf.data(), zeros.data(), n) != 0;
    }
    // The loop ends on 0 or on a negative answer; just 0 is a proper end of the data.
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, z.uclose());
    EXPECT_EQ(total, got);
    EXPECT_FALSE(nonzero);
}

// zlib takes its memory through the malloc that zpack.dll imports from the C
// library; pointing that import at a stub lets a case run out of memory.
namespace {

typedef void* (__cdecl* mallocfn)(size_t);
typedef void (__cdecl* freefn)(void*);
mallocfn realmalloc;
freefn realfree;
int grants = -1;        // mallocs still granted; -1 grants all
int outstanding;        // blocks taken and not yet freed

// With grants at 2, two calls get memory and later ones get null until grants is set anew. At -1
// nothing is counted down.
void* __cdecl stubmalloc(size_t n)
{
    if (grants == 0)
        return 0;
    if (grants > 0)
        grants--;
    void* p = realmalloc(n);
    outstanding += p != 0;
    return p;
}

void __cdecl stubfree(void* p)
{
    // Freeing null is allowed and releases no block, so it must not lower the count.
    outstanding -= p != 0;
    realfree(p);
}

// The import address slot of a function that module imports from dll.
void** importslot(HMODULE module, const char* dll, const char* name)
{
    // A module handle is the address where the module is loaded, and the offsets in its headers
    // count from there.
    char* base = (char*)module;
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (IMAGE_IMPORT_DESCRIPTOR* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress);
         d->Name; d++) {
        if (_stricmp(base + d->Name, dll))
            continue;
        // The two tables run in parallel. The first still holds the names; the loader has
        // overwritten the second with addresses. The name is searched in one and the slot at the
        // same index in the other is returned.
        IMAGE_THUNK_DATA* names = (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
        // Entries imported by ordinal have no name to compare and are passed over.
        for (; names->u1.AddressOfData; names++, slots++)
            if (!IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) &&
                !strcmp(((IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData))->Name, name))
                return (void**)&slots->u1.Function;
    }
    return 0;
}

void* swapslot(void** slot, void* to)
{
    // Import slots can lie in read-only memory after loading, so the page is made writable for the
    // exchange and then gets its former protection back.
    DWORD old;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    void* was = *slot;
    *slot = to;
    VirtualProtect(slot, sizeof *slot, old, &old);
    return was;
}

}

// Routes the memory calls of zpack.dll through the stubs for the length of one test. The slots
// belong to the loaded module, so the true functions must go back afterwards or later tests would
// still be counted and limited.
class zpackmemory : public zpacklib {
protected:
    void** mslot = 0;
    void** fslot = 0;
    void SetUp() override
    {
        zpacklib::SetUp();
        // Memory held from an earlier case goes back before the stubs are in place. Freed later,
        // it would pull outstanding below 0.
        z.free();
        mslot = importslot(z.zip, "msvcrt.dll", "malloc");
        fslot = importslot(z.zip, "msvcrt.dll", "free");
        ASSERT_TRUE(mslot && fslot);
        grants = -1;
        outstanding = 0;
        realmalloc = (mallocfn)swapslot(mslot, (void*)stubmalloc);
        realfree = (freefn)swapslot(fslot, (void*)stubfree);
    }
    void TearDown() override
    {
        z.close();
        z.free();
        // With a slot missing, SetUp stopped before the exchange and there is nothing to put back.
        if (mslot && fslot) {
            swapslot(mslot, (void*)realmalloc);
            swapslot(fslot, (void*)realfree);
        }
    }
};

TEST_F(zpackmemory, out_of_memory_holds_nothing_and_opens_nothing)
{
    // Fail each of the compressor's allocations in turn.
    for (int granted = 0; granted < 3; granted++) {
        // 0, 1 and 2 granted calls make the first, second and third allocation fail. The trace
        // names the round in a failure message.
        SCOPED_TRACE(granted);
        z.create(sinkput, 0, 9);                // the last error is now 3
        grants = granted;
        EXPECT_EQ(1, z.alloc());
        EXPECT_EQ(3, z.error()) << "Alloc leaves the last error alone";
        EXPECT_EQ(0, outstanding) << "a failed Alloc releases what it took";

        // A stream open without its memory (Free) is abandoned by the Create
        // that finds no memory: nothing is written, nothing stays open.
        grants = -1;
        ASSERT_EQ(0, z.create(sinkput, zpkgzip, 9));
        z.free();
        // The Create above has written its header, so the sink is cleared to count for the failing
        // Create alone.
        resetsink();
        grants = granted;
        EXPECT_EQ(1, z.create(sinkput, zpkgzip, 9));
        EXPECT_EQ(1, z.error());
        EXPECT_EQ(0, sink.calls);
        EXPECT_EQ(0, outstanding);

        grants = -1;
        // Memory is available again, so the Write below fails for want of a stream and not for
        // want of memory.
        ASSERT_EQ(0, z.alloc());
        unsigned char b = 'a';
        EXPECT_EQ(-1, z.write(&b, 1)) << "no stream is open after a failed Create";
        EXPECT_EQ(0, z.error());
        EXPECT_EQ(-1, z.close());
        EXPECT_EQ(0, sink.calls);
        // Gives the memory back, so that Alloc in the next round has to ask for it again under the
        // new limit.
        z.free();
    }
}

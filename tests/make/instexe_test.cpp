// "install.exe" as the maker assembles it: the compressed pieces kept in the
// temporary folder are used again only while they are still made of their
// sources as they are now, and every piece carries its CRC-32 in the header,
// which the loader checks before it writes or loads anything.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <zlib.h>
#include <string>
#include <vector>

#include "build.h"
#include "docparts.h"
#include "instexe.h"
#include "mkfix.h"
#include "sysinfo.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"
#include "zqhead.h"

namespace {

class instexe : public wt::fixture {
protected:
    void SetUp() override
    {
        wt::fixture::SetUp();
        si.detect();
        ts::clearchecklog();
        theshell = buildshell();
        ASSERT_TRUE(makefixture(dir.path(), mkopts()));
        CreateDirectoryA((dir.path() + "\\tmp").c_str(), 0);
        CreateDirectoryA((dir.path() + "\\usr").c_str(), 0);
        // a style that names a compiler takes the installer from its user folder
        curstyle()->compiler = 1;
    }
    void TearDown() override
    {
        EXPECT_EQ(0, wt::pending()) << "dialogs that never came";
        for (auto& l : ts::checklines())
            ADD_FAILURE() << l;
        wt::fixture::TearDown();
    }
    std::string path(const char* name) { return dir.path() + "\\" + name; }
    ts::tempdir dir;
};

std::vector<unsigned char> inflated(const std::vector<unsigned char>& gz)
{
    std::vector<unsigned char> out;
    z_stream z;
    memset(&z, 0, sizeof z);
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return out;
    z.next_in = (Bytef*)gz.data();
    z.avail_in = (uInt)gz.size();
    unsigned char buf[16384];
    int r;
    do {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
    } while (r == Z_OK);
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        out.assign(1, 0xEE);
    return out;
}

FILETIME writetime(const std::string& p)
{
    WIN32_FILE_ATTRIBUTE_DATA a = {};
    GetFileAttributesExA(p.c_str(), GetFileExInfoStandard, &a);
    return a.ftLastWriteTime;
}

void setwritetime(const std::string& p, FILETIME t)
{
    HANDLE h = CreateFileA(p.c_str(), FILE_WRITE_ATTRIBUTES, 0, 0, OPEN_EXISTING, 0, 0);
    SetFileTime(h, 0, 0, &t);
    CloseHandle(h);
}

FILETIME yearsago()
{
    SYSTEMTIME st = { 2001, 1, 0, 1, 12, 0, 0, 0 };
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

// The pieces of an "install.exe" by the sizes its header gives.
struct layout {
    zqhead h;
    size_t stub = 0;
    std::vector<unsigned char> raw;     // the header's bytes
    std::vector<unsigned char> piece[4];
};

int readlayout(const std::string& exe, layout* out)
{
    stcpath stub;
    if (!programfile(&stub, "ldstub.exe"))
        return 0;
    std::vector<unsigned char> b = ts::readfile(exe);
    out->stub = (size_t)stub.size();
    if (b.size() < out->stub + zqheadsize || !zqunpack(b.data() + out->stub, &out->h))
        return 0;
    out->raw.assign(b.begin() + out->stub, b.begin() + out->stub + zqheadsize);
    uint32_t sizes[4] = { out->h.iconsize, out->h.unzsize, out->h.mainsize, out->h.catsize };
    size_t at = out->stub + zqheadsize;
    for (int i = 0; i < 4; i++) {
        if (at + sizes[i] > b.size())
            return 0;
        out->piece[i].assign(b.begin() + at, b.begin() + at + sizes[i]);
        at += sizes[i];
    }
    return 1;
}

}

// The kept "zqmain.ex_" and "install.in_" stand for their sources only while
// they were made of those very bytes: a newer installer that carries an older
// date (copied with its time kept), or one of another size with the same
// date, is packed; an unchanged one is not compressed again.
TEST_F(instexe, keptPiecesAreUsedAgainOnlyWhileTheyAreTheirSources)
{
    std::string mainsrc = path("usr\\zqmain.exe");
    ASSERT_TRUE(writesource(mainsrc, 1, 30000, 1));
    ASSERT_TRUE(makeinstallexe(0));
    struct {
        const char* piece;      // the kept piece in tmp
        int index;              // in install.exe
        int change;             // 0 none, 1 same size older time, 2 other size same time, 3 same bytes newer time
    } cases[] = {
        { "zqmain.ex_", 2, 1 }, { "zqmain.ex_", 2, 2 }, { "zqmain.ex_", 2, 0 }, { "zqmain.ex_", 2, 3 },
        { "install.in_", 3, 1 }, { "install.in_", 3, 2 }, { "install.in_", 3, 0 },
    };
    unsigned seed = 10;
    for (auto& c : cases) {
        std::string src = c.index == 2 ? mainsrc : std::string(thedoc.projectfile.get());
        std::string kept = path((std::string("tmp\\") + c.piece).c_str());
        FILETIME was = writetime(src);
        std::vector<unsigned char> old = ts::readfile(src);
        ASSERT_FALSE(old.empty());
        std::vector<unsigned char> now = old;
        if (c.change == 1 || c.change == 2) {
            // new bytes of the same or another length; each byte differs
            now.resize(old.size() + (c.change == 2 ? 100 : 0), 0x33);
            for (size_t i = 0; i < old.size(); i++)
                now[i] = (unsigned char)(old[i] ^ (0x5A + seed));
            ASSERT_TRUE(ts::writefile(src, now.data(), now.size()));
            setwritetime(src, c.change == 1 ? yearsago() : was);
        } else if (c.change == 3) {
            FILETIME later = was;
            later.dwHighDateTime += 100;
            setwritetime(src, later);
        }
        seed++;
        // the kept piece is the newest file of all
        FILETIME piecetime = writetime(kept);
        ASSERT_TRUE(makeinstallexe(1)) << c.piece << " " << c.change;
        EXPECT_TRUE(inflated(ts::readfile(kept)) == now) << c.piece << " " << c.change << ": the kept piece is its source";
        layout l;
        ASSERT_TRUE(readlayout(path("tmp\\install.exe"), &l));
        EXPECT_TRUE(inflated(l.piece[c.index]) == now) << c.piece << " " << c.change << ": install.exe carries the source";
        if (c.change == 0) {
            FILETIME t = writetime(kept);
            EXPECT_EQ(0, CompareFileTime(&t, &piecetime)) << c.piece << ": an unchanged source is not compressed again";
        }
    }
}

// The header holds the CRC-32 of each piece and of itself, as zlib reckons
// them, with the icon among the pieces; a package made without an icon sums
// the empty piece. Nothing of a make's moment goes in: made again from the
// same files, "install.exe" has the same bytes.
TEST_F(instexe, everyPieceCarriesItsCheckSum)
{
    ASSERT_TRUE(writesource(path("usr\\zqmain.exe"), 1, 20000, 2));
    for (int withicon : { 1, 0 }) {
        if (withicon) {
            ASSERT_TRUE(writesource(path("app.ico"), 1, 766, 3));
            thedoc.loader->icon.set(path("app.ico").c_str());
        } else {
            thedoc.loader->icon.set("");
        }
        ASSERT_TRUE(makeinstallexe(0)) << withicon;
        layout l;
        ASSERT_TRUE(readlayout(path("tmp\\install.exe"), &l)) << withicon;
        EXPECT_EQ(withicon ? 766u : 0u, l.h.iconsize);
        if (withicon) {
            EXPECT_TRUE(l.piece[0] == ts::readfile(path("app.ico")));
        }
        const unsigned char* r = l.raw.data();
        EXPECT_EQ(0, memcmp(r + zqoffsums, "CRCS", 4)) << withicon;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ((uint32_t)crc32(0, l.piece[i].data(), (uInt)l.piece[i].size()), zqget4(r + zqoffsums + 4 + 4 * i))
                << "piece " << i << " icon " << withicon;
        EXPECT_EQ((uint32_t)crc32(0, r, zqoffheadsum), zqget4(r + zqoffheadsum)) << "the header's own sum";
        for (int i = zqoffheadsum + 4; i < zqheadsize; i++)
            ASSERT_EQ(0, r[i]) << "reserved byte " << i;
        EXPECT_EQ(1, zqsound(r)) << withicon;
        // made again, compressing afresh or using the kept pieces: the same bytes
        std::vector<unsigned char> made = ts::readfile(path("tmp\\install.exe"));
        for (int mk : { 0, 1 }) {
            ASSERT_TRUE(makeinstallexe(mk));
            EXPECT_TRUE(ts::readfile(path("tmp\\install.exe")) == made) << "make " << mk << " icon " << withicon;
        }
        // the loader's check takes the header as it was made and no other
        std::vector<unsigned char> bad = l.raw;
        bad[2] ^= 1;
        EXPECT_EQ(0, zqsound(bad.data()));
        std::vector<unsigned char> old = l.raw;
        memset(old.data() + zqoffsums, 0, zqheadsize - zqoffsums);
        EXPECT_EQ(1, zqsound(old.data())) << "a header made before the sums";
        uint32_t crc = zqcrc32(0, l.piece[1].data(), l.piece[1].size());
        EXPECT_EQ((uint32_t)crc32(0, l.piece[1].data(), (uInt)l.piece[1].size()), crc) << "the loader's CRC-32 is zlib's";
    }
}

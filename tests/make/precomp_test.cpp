// Compression ahead of the writer: the members the workers make are the
// compressor library's, byte for byte, and a package written from them (or
// from the members a make kept across its passes) is the package the
// library's own compression gives, in every layout.
#include <gtest/gtest.h>
#include <stdio.h>
#include <map>

#include "archwriter.h"
#include "build.h"
#include "dlgprog.h"
#include "mkfix.h"
#include "precomp.h"
#include "testsupport.h"
#include "wintest.h"
#include "zpack.h"
#include "zqdoc.h"
#include "sysinfo.h"

namespace {

std::vector<unsigned char> sunk;
int __cdecl sink(int byte)
{
    sunk.push_back((unsigned char)byte);
    return byte;
}

// The library's member of a file, fed in blocks of 1024 bytes as the writer does.
std::vector<unsigned char> librarymember(const std::string& path)
{
    sunk.clear();
    HMODULE lib = LoadLibraryA("zpack.dll");
    EXPECT_TRUE(lib);
    if (!lib)
        return sunk;
    auto create = (zpkzipcreate_t)GetProcAddress(lib, "ZpkZipCreate");
    auto write = (zpkzipwrite_t)GetProcAddress(lib, "ZpkZipWrite");
    auto close = (zpkzipclose_t)GetProcAddress(lib, "ZpkZipClose");
    EXPECT_EQ(0, create(sink, zpkgzip, 9));
    FILE* f = fopen(path.c_str(), "rb");
    char b[1024];
    size_t n;
    do {
        n = fread(b, 1, sizeof b, f);
        EXPECT_EQ((int)n, write(b, (int)n));
    } while (n == sizeof b);
    fclose(f);
    EXPECT_EQ((int)sunk.size(), close());
    FreeLibrary(lib);
    return sunk;
}

void listfiles(const std::string& d, std::map<std::string, std::vector<unsigned char>>* out)
{
    out->clear();
    for (auto& n : filesbelow(d))
        (*out)[n] = ts::readfile(d + "\\" + n);
}

}

TEST(precomp, membersEqualTheLibrarys)
{
    ts::tempdir d;
    struct { int kind, size; } cases[] = {
        { 0, 0 }, { 1, 1 }, { 0, 1023 }, { 1, 1024 }, { 2, 1025 }, { 1, 3000 },
        { 0, 70000 }, { 2, 200000 }, { 1, 300000 }, { 0, 1 << 20 },
    };
    for (auto& c : cases) {
        std::string p = d.path() + "\\f" + std::to_string(c.size);
        ASSERT_TRUE(writesource(p, c.kind, c.size, (unsigned)c.size));
        std::vector<unsigned char> ours;
        FILE* f = fopen(p.c_str(), "rb");
        ASSERT_TRUE(f);
        EXPECT_TRUE(gzmember(f, &ours));
        fclose(f);
        EXPECT_TRUE(librarymember(p) == ours) << c.size << " bytes of kind " << c.kind;
    }
}

namespace {

class precompmake : public wt::fixture {
protected:
    void SetUp() override
    {
        wt::fixture::SetUp();
        si.detect();
        theshell = buildshell();
    }
    void TearDown() override
    {
        precompressor::workers = 3;
        precompressor::patient = 0;
        EXPECT_EQ(0, wt::pending()) << "dialogs that never came";
        wt::fixture::TearDown();
    }
    // One full write of every file by the archive writer alone.
    void write(const std::string& dir, std::map<std::string, std::vector<unsigned char>>* out)
    {
        wt::expectleave("progress");
        appprogress.create();
        ShowWindow(appprogress.hwnd(), SW_SHOW);
        archwriter w;
        EXPECT_TRUE(w.run(0));
        appprogress.close();
        listfiles(dir + "\\run", out);
    }
};

}

TEST_F(precompmake, packagesEqualTheLibrarysInEveryLayout)
{
    struct { int diskette, selfextract; const char* name; } layouts[] = {
        { 0, 0, "per-file archives" },
        { 0, 1, "self-extracting stream" },
        { 1, 0, "per-file archives on diskettes" },
        { 1, 1, "self-extracting stream on diskettes" },
    };
    for (auto& l : layouts) {
        ts::tempdir d;
        mkopts o;
        o.diskette = l.diskette;
        o.selfextract = l.selfextract;
        o.clusters = 120;           // 60 KB diskettes: the big files span them
        ASSERT_TRUE(makefixture(d.path(), o));
        ASSERT_TRUE(writesource(d.path() + "\\src\\big.txt", 0, 150000, 7));
        ASSERT_TRUE(writesource(d.path() + "\\src\\sub\\big.bin", 1, 90000, 8));
        ASSERT_TRUE(writesource(d.path() + "\\src\\sub\\big.dat", 2, 110000, 9));
        wt::expectleave("progress");
        ASSERT_TRUE(makepackage(0)) << l.name;
        std::map<std::string, std::vector<unsigned char>> library, ahead, kept;
        precompressor::workers = 0;
        {
            makesession s;
            write(d.path(), &library);
        }
        ASSERT_FALSE(library.empty());
        precompressor::workers = 3;
        precompressor::patient = 1;
        int handed = precompressor::handed;
        {
            makesession s;
            write(d.path(), &ahead);
            EXPECT_GT(precompressor::handed, handed) << l.name << ": the workers made members";
            if (l.diskette || l.selfextract) {
                EXPECT_GT(makecache.kept, 0u) << l.name;
            }
            // written again in the same make: from the members kept
            write(d.path(), &kept);
        }
        EXPECT_TRUE(library == ahead) << l.name << ": members made ahead";
        if (l.diskette || l.selfextract) {
            EXPECT_TRUE(library == kept) << l.name << ": members kept across passes";
        }
    }
}

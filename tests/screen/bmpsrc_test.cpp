// The picture source: variant names, the variant picked for a colour depth,
// and its stored form.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "bmpsrc.h"
#include "memstrm.h"
#include "testsupport.h"

TEST(bmpsrc, variant_names_go_before_the_extension)
{
    struct row {
        const char* path;
        const char* with256;
    };
    const row rows[] = {
        { "c:\\pict.bmp", "c:\\pict256.bmp" },
        { "c:\\art.v2\\logo", "c:\\art.v2\\logo256" },
        { "logo.x.bmp", "logo.x256.bmp" },
        { "c:\\dir\\", "c:\\dir\\256" },
    };
    for (const row& r : rows) {
        bmpsrc b;
        b.file.set(r.path);
        stcpath out;
        ASSERT_TRUE(b.file256(&out));
        EXPECT_STREQ(r.with256, out.get());
    }
    bmpsrc b;
    stcpath out;
    ASSERT_TRUE(b.file64k(&out));
    EXPECT_STREQ("c:\\pict64k.bmp", out.get());
    // A name that would pass 259 characters is refused, never cut.
    std::string longest = "c:\\" + std::string(252, 'a') + ".bmp";
    ASSERT_TRUE(b.file.set(longest.c_str()));
    out.set("unchanged");
    EXPECT_FALSE(b.file256(&out));
    EXPECT_STREQ("unchanged", out.get());
}

TEST(bmpsrc, pick_takes_the_variant_of_the_depth_that_exists)
{
    ts::tempdir dir;
    struct row {
        int variants, depth;
        int has64k, has256;
        const char* picked;
    };
    const row rows[] = {
        { 2, 24, 1, 1, "p64k.bmp" },
        { 2, 24, 0, 1, "p256.bmp" },
        { 2, 24, 0, 0, "p.bmp" },
        { 2, 16, 1, 1, "p256.bmp" },
        { 2, 16, 1, 0, "p.bmp" },
        { 2, 4, 1, 1, "p.bmp" },
        { 1, 24, 1, 1, "p256.bmp" },
        { 1, 8, 0, 1, "p256.bmp" },
        { 0, 24, 1, 1, "p.bmp" },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.variants << " " << r.depth << " " << r.has64k << r.has256);
        DeleteFileA(dir.file("p64k.bmp").c_str());
        DeleteFileA(dir.file("p256.bmp").c_str());
        if (r.has64k)
            ts::writefile(dir.file("p64k.bmp"), "x");
        if (r.has256)
            ts::writefile(dir.file("p256.bmp"), "x");
        bmpsrc b;
        b.variants = r.variants;
        b.file.set(dir.file("p.bmp").c_str());
        stcpath out;
        ASSERT_TRUE(b.pickfor(&out, r.depth));
        EXPECT_EQ(dir.file(r.picked), out.get());
    }
}

TEST(bmpsrc, stored_form_and_its_range)
{
    bmpsrc b;
    b.variants = 2;
    b.file.set("d:\\w.bmp");
    for (int shortint = 0; shortint <= 1; shortint++) {
        obsmem out;
        out.shortint = shortint;
        ASSERT_TRUE(b.write(&out));
        std::string want = shortint ? "02 00 08" : "02 00 00 00 08";
        EXPECT_EQ(want + " 64 3a 5c 77 2e 62 6d 70", ts::hex(out.bytes()));
    }
    for (int v : { 0, 1, 2, 3, -1 }) {
        bmpsrc w;
        w.variants = v;
        obsmem out;
        ASSERT_TRUE(w.write(&out));
        ibsmem in(out.data(), out.size());
        bmpsrc r;
        EXPECT_EQ(v >= 0 && v <= 2, r.read(&in)) << v;
    }
    bmpsrc c;
    c.copy(b);
    EXPECT_EQ(2, c.variants);
    EXPECT_STREQ("d:\\w.bmp", c.file.get());
    EXPECT_TRUE(c.has64k());
    EXPECT_FALSE(bmpsrc().has256());
}

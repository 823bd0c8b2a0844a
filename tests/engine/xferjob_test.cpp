// The transfer job: the comparison verdicts, the comparisons of sizes and
// INI versions, the gauge, the append target, and compressed and
// decompressed copies through the real zpack.dll and zunpack.dll.
#include "installr.h"
#include "reclog.h"
#include "jobwire.h"
#include "testsupport.h"
#include "wintest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Tests the pieces of a transfer job alone and then through installr::run. A comparison's
// compute() gives -1, 0 or 1, decide() combines that with the relation into go on (0), skip (1) or
// error (2), and run() leaves the outcome in status. jobrun wires a plain file source and target
// to a quiet engine; a test swaps in its own source, target, comparison or finish step before
// run(). The job refers to these objects by address, so they have to stay alive while it runs.
class fixedcmp : public xfcompare {
public:
    // Answers with whatever the test stored last, so one object can serve the whole table.
    int compute() override { return value; }
    int value = 0;
};

TEST(xferjob, relationtable)
{
    // Rows: relations 0 to 6; columns: compute answering -1, 0, 1; then the
    // errors 2 and -2 for every relation. 0 goes on, 1 skips.
    const int go[7][3] = {
        { 0, 1, 1 }, { 0, 0, 1 }, { 1, 1, 0 }, { 1, 0, 0 }, { 1, 0, 1 }, { 0, 1, 0 }, { 1, 1, 1 },
    };
    xferjob job;
    EXPECT_EQ(0, job.decide()) << "no comparison: go on";
    fixedcmp cmp;
    job.setcompare(&cmp);
    for (int r = 0; r < 7; r++) {
        cmp.relation = r;
        for (int v = -1; v <= 1; v++) {
            cmp.value = v;
            // v + 1 turns -1, 0, 1 into columns 0, 1, 2. Relation 5 has the row { 0, 1, 0 }: equal
            // is skipped, and a difference either way goes on.
            EXPECT_EQ(go[r][v + 1], job.decide()) << "relation " << r << " value " << v;
        }
        // These lie outside -1 to 1 and count as errors even under relation 6, which skips all
        // three ordinary answers.
        for (int v : { 2, -2, 100 }) {
            cmp.value = v;
            EXPECT_EQ(2, job.decide()) << "relation " << r << " value " << v;
        }
    }
}

// The job holds the addresses of src and tgt in this same object, so a jobrun has to stay where it
// was built; a copy would still point into the original.
struct jobrun {
    installr eng;
    xferjob job;
    filesource src;
    filetarget tgt;
    jobrun(const std::string& from, const std::string& to) : src(from.c_str())
    {
        // With quiet set, a failing job raises no question box that somebody would have to answer.
        eng.quiet = 1;
        job.retry = 0;
        job.targetpath.set(to.c_str());
        job.setsource(&src);
        job.settarget(&tgt);
    }
};

TEST(xferjob, sizecomparison)
{
    ts::tempdir d;
    std::string from = d.file("new"), to = d.file("old");
    ts::writefile(from, "12345");
    // 5 is the size of the new file, matching the five bytes written above.
    sizecmp cmp(5);
    cmp.relation = 5;
    {
        jobrun r(from, to);
        // This also links cmp to the job, through which compute() finds the target path. The
        // direct call below depends on it.
        r.job.setcompare(&cmp);
        EXPECT_EQ(1, cmp.compute()) << "no target: larger";
        r.eng.run(&r.job);
        EXPECT_EQ(xferjob::done, r.job.status);
    }
    ts::writefile(to, "abcde");
    jobrun r(from, to);
    // cmp outlives the first jobrun, so it has to be linked to the new job before it is used
    // again.
    r.job.setcompare(&cmp);
    r.eng.run(&r.job);
    EXPECT_EQ(xferjob::skipped, r.job.status) << "equal sizes under relation 5";
    auto kept = ts::readfile(to);
    EXPECT_EQ("abcde", std::string(kept.begin(), kept.end()));
    sizecmp smaller(3);
    // Linked by hand, so that it can be asked without replacing the job's own comparison. 3
    // against the 5 bytes in place gives -1.
    smaller.job = &r.job;
    EXPECT_EQ(-1, smaller.compute());
}

TEST(xferjob, iniversioncomparison)
{
    ts::tempdir d;
    std::string ini = d.file("versions.ini"), target = d.file("app.dll");
    struct {
        const char* recorded;   // null: no entry
        unsigned high, low;
        int want;
    } cases[] = {
        { 0, 0x00010000, 0, 1 },            // none recorded: 0.0.0.0 scans
        { 0, 0, 0, 0 },
        { "1.2.3.4", 0x00010002, 0x00030004, 0 },
        { "1.2.3.4", 0x00010002, 0x00030005, 1 },
        { "1.2.3.4", 0x00010003, 0x00000000, 1 },
        { "1.2.3.4", 0x00010002, 0x00030003, -1 },
        { "2.0.0.0", 0x00010009, 0x00090009, -1 },
        { "garbage", 0, 0, 1 },             // does not scan: the new one counts higher
        { "1.2.3", 0x00050000, 0, 1 },
    };
    for (auto& c : cases) {
        // The key is the full path of the target. A null string deletes the entry, so a row
        // without a record does not depend on what an earlier row wrote.
        WritePrivateProfileStringA("iniversion", target.c_str(), c.recorded, ini.c_str());
        xferjob job;
        job.targetpath.set(target.c_str());
        iniversioncmp cmp(c.high, c.low, ini.c_str());
        job.setcompare(&cmp);
        EXPECT_EQ(c.want, cmp.compute()) << (c.recorded ? c.recorded : "(none)") << " vs "
                                         << c.high << "." << c.low;
    }
}

TEST(xferjob, iniversionrecordonlyafterdone)
{
    ts::tempdir d;
    std::string ini = d.file("v.ini"), from = d.file("new"), to = d.file("app.dll");
    ts::writefile(from, "x");
    iniversioncmp cmp(0x00020001, 0x00000007, ini.c_str());
    iniversionrecord rec(&cmp);
    char text[64];
    // The status is forced and the finish step called directly, without a copy. The entry must
    // still be missing after each of the three.
    for (int status : { xferjob::failed, xferjob::skipped, xferjob::cancelled }) {
        xferjob job;
        job.targetpath.set(to.c_str());
        job.setcompare(&cmp);
        job.setfinish(&rec);
        job.status = status;
        rec.run();
        GetPrivateProfileStringA("iniversion", to.c_str(), "none", text, sizeof text, ini.c_str());
        EXPECT_STREQ("none", text) << "status " << status;
    }
    jobrun r(from, to);
    cmp.relation = 2;
    r.job.setcompare(&cmp);
    r.job.setfinish(&rec);
    r.eng.run(&r.job);
    ASSERT_EQ(xferjob::done, r.job.status);
    GetPrivateProfileStringA("iniversion", to.c_str(), "none", text, sizeof text, ini.c_str());
    EXPECT_STREQ("2.1.0.7", text);
    // The same version again is not newer: skipped under relation 2.
    jobrun again(from, to);
    again.job.setcompare(&cmp);
    again.eng.run(&again.job);
    EXPECT_EQ(xferjob::skipped, again.job.status);
}

TEST(xferjob, gauge)
{
    gaugeprogress g(0, 100);
    xferjob job;
    job.setprogress(&g);
    g.begin(10);
    g.advance(2);
    g.advance(1);
    EXPECT_EQ(3, g.position);
    // Takes back just what the current file added, 2 + 1, so that starting it again does not count
    // those KB twice.
    g.failed();
    EXPECT_EQ(0, g.position) << "back by the 3 KB done";
    g.begin(10);
    g.advance(4);
    // Only 4 of the 10 KB were reported; done() makes up the other 6, so the total stays right
    // when a file advances by less than its size.
    g.done();
    EXPECT_EQ(10, g.position) << "done ends where the full size puts it";
    EXPECT_EQ(10, g.percent());
    // Sizes add up from file to file: 10 + 50 out of 100 gives 60 percent.
    g.begin(50);
    g.done();
    EXPECT_EQ(60, g.percent());
    gaugeprogress none(0, 0);
    none.begin(5);
    none.advance(5);
    EXPECT_EQ(100, none.percent()) << "a total of 0 divides by nothing";
    gaugeprogress big(0, (int64_t)1 << 40);
    big.begin(0);
    // About 2^31 out of 2^40 is 0.2 percent and comes out as 0. Multiplied by 100, the position
    // would no longer fit in 32 bits.
    big.advance(0x7fffffff);
    EXPECT_EQ(0, big.percent()) << "64-bit arithmetic";
    EXPECT_EQ(2, g.bufferkb());
}

TEST(xferjob, appendtarget)
{
    ts::tempdir d;
    std::string from = d.file("more"), to = d.file("log.txt");
    ts::writefile(from, "+tail");
    reclog log;
    // existed is the round and the expected answer at once: the first round creates log.txt with 5
    // bytes, and the second finds it there and appends.
    for (int existed : { 0, 1 }) {
        jobrun r(from, to);
        appendtarget app;
        // Replaces the plain file target that jobrun wired in, which would overwrite instead of
        // append.
        r.job.settarget(&app);
        r.eng.setlog(&log);
        r.eng.run(&r.job);
        EXPECT_EQ(xferjob::done, r.job.status);
        EXPECT_EQ(existed, app.existed);
        EXPECT_EQ(existed ? 5 : 0, app.oldlength);
    }
    auto got = ts::readfile(to);
    EXPECT_EQ("+tail+tail", std::string(got.begin(), got.end()));
    ASSERT_EQ(2u, log.lines.size());
    EXPECT_EQ("filecreated " + to, log.lines[0]);
    EXPECT_EQ("fileappended " + to + " 5", log.lines[1]);
    // A failed append takes back what it added and keeps the file.
    {
        jobrun r(d.file("missing-source"), to);
        appendtarget app;
        r.job.settarget(&app);
        r.eng.run(&r.job);
        EXPECT_EQ(xferjob::failed, r.job.status);
    }
    class badsource : public xfsource {
    public:
        int n = 0;
        int open() override { return 1; }
        int close() override { return 1; }
        // n is still 0 at the first read, which delivers four bytes; the second answers -1. The
        // job thus fails after the target has been handed data, not before.
        int read(void* b, int) override { memcpy(b, "junk", 4); return n++ ? -1 : 4; }
    } bad;
    jobrun r(from, to);
    appendtarget app;
    r.job.setsource(&bad);
    r.job.settarget(&app);
    r.eng.run(&r.job);
    EXPECT_EQ(xferjob::failed, r.job.status);
    // "junk" must be gone again, which leaves the ten bytes of the two good runs.
    got = ts::readfile(to);
    EXPECT_EQ("+tail+tail", std::string(got.begin(), got.end()));
}

// Gives the same bytes on every run. Of each 3000 bytes the first 1500 repeat a 14-character text
// and the rest are pseudo-random, so the compressor meets both easy and hard input.
std::vector<unsigned char> sample(size_t n)
{
    std::vector<unsigned char> v(n);
    uint32_t x = 99;
    for (size_t i = 0; i < n; i++) {
        // The product wraps at 32 bits by design of such a generator. The top byte is used because
        // the low bits repeat after a short period.
        x = x * 1103515245 + 12345;
        v[i] = i % 3000 < 1500 ? (unsigned char)("install files "[i % 14]) : (unsigned char)(x >> 24);
    }
    return v;
}

TEST(xferjob, compressanddecompress)
{
    ts::tempdir d;
    std::string plain = d.file("plain.bin"), packed = d.file("plain.bi_"),
                back = d.file("back.bin");
    auto data = sample(300000);
    ts::writefile(plain, data.data(), data.size());
    installr eng;
    eng.quiet = 1;
    ASSERT_TRUE(eng.compresscopy(plain.c_str(), packed.c_str()));
    ibsFILE t(packed.c_str());
    EXPECT_EQ(300000u, compressedsize(&t));
    EXPECT_LT(ts::readfile(packed).size(), data.size());

    xferjob job;
    job.retry = 0;
    job.targetpath.set(back.c_str());
    unzipsource src(packed.c_str());
    alwayscmp cmp;
    filetarget tgt;
    attach(job, &src, &cmp, &tgt);
    eng.run(&job);
    EXPECT_EQ(xferjob::done, job.status);
    EXPECT_TRUE(ts::readfile(back) == data);
    // The source loads the decompressor for the run by itself, so it also has to let go of it when
    // the job ends.
    EXPECT_FALSE(src.unzip.library) << "the library is freed";

    // Compressing over an existing file goes through a temporary file.
    ts::writefile(packed, "previous");
    ASSERT_TRUE(eng.compresscopy(plain.c_str(), packed.c_str()));
    t.path.set(packed.c_str());
    // The old content "previous" is too short to give this size, so the new file must have taken
    // its place.
    EXPECT_EQ(300000u, compressedsize(&t));
}

typedef wt::fixture damaged;

TEST_F(damaged, memberrefused)
{
    ts::tempdir d;
    std::string plain = d.file("a.txt"), packed = d.file("a.tx_"), out = d.file("a.out");
    auto data = sample(50000);
    ts::writefile(plain, data.data(), data.size());
    // quiet stays off here, so each of the four failing runs raises a box, and the queued handler
    // has to answer it.
    installr eng;
    ASSERT_TRUE(eng.compresscopy(plain.c_str(), packed.c_str()));
    auto z = ts::readfile(packed);
    for (int where : { 0, 1 }) {
        // Each round starts from the intact bytes in z, so exactly one byte is wrong. A gzip file
        // ends in four CRC bytes and four size bytes, which puts size() - 6 on the third CRC byte:
        // that damage shows only in the check after all the data has been decompressed.
        auto bad = z;
        if (where == 0)
            bad[bad.size() - 6] ^= 0x55;        // the CRC
        else
            bad[bad.size() / 2] ^= 0x55;        // the deflate data
        ts::writefile(packed, bad.data(), bad.size());
        for (int existed : { 0, 1 }) {
            if (existed)
                ts::writefile(out, "old");
            else
                DeleteFileA(out.c_str());
            xferjob job;
            job.targetpath.set(out.c_str());
            unzipsource src(packed.c_str());
            alwayscmp cmp;
            filetarget tgt;
            attach(job, &src, &cmp, &tgt);
            wt::snap s;
            // look copies the box into s before 104 is clicked, so caption and text can still be
            // checked once the box is gone.
            wt::expect(wt::look(&s, wt::clickid(104)), "the failure question");
            eng.run(&job);
            EXPECT_EQ(0, wt::pending());
            EXPECT_EQ(xferjob::failed, job.status);
            EXPECT_EQ("Error", s.caption);
            EXPECT_NE(std::string::npos, s.alltext().find("Unable to install to " + out))
                << s.alltext();
            if (existed) {
                auto o = ts::readfile(out);
                EXPECT_EQ("old", std::string(o.begin(), o.end())) << "the old file survives";
            } else {
                EXPECT_FALSE(ts::fileexists(out)) << "no partial file";
            }
            WIN32_FIND_DATAA fd;
            // The search is in the target's own folder, where a leftover temporary file would lie.
            HANDLE h = FindFirstFileA((d.path() + "\\tmp*").c_str(), &fd);
            EXPECT_EQ(INVALID_HANDLE_VALUE, h) << "no temporary file left";
            if (h != INVALID_HANDLE_VALUE)
                FindClose(h);
        }
    }
}

}

namespace {

TEST(xferjob, timestampsandtimecomparison)
{
    ts::tempdir d;
    std::string from = d.file("new"), to = d.file("out");
    ts::writefile(from, "data");
    filetime stamp;
    stamp.wYear = 2001;
    stamp.wMonth = 2;
    stamp.wDay = 3;
    stamp.wHour = 4;
    stamp.wMinute = 5;
    // An even second also survives a file system that stores write times in steps of two seconds.
    stamp.wSecond = 6;
    {
        jobrun r(from, to);
        // The stamp alone is not enough: settime tells the job to put it on the finished file.
        r.job.settime = 1;
        r.job.setstamp(stamp);
        r.eng.run(&r.job);
        ASSERT_EQ(xferjob::done, r.job.status);
    }
    filetime got;
    ASSERT_TRUE(stcpath(to.c_str()).getftime(&got));
    EXPECT_EQ(0, got.compare(stamp)) << got.wYear << "-" << got.wMonth << "-" << got.wDay;

    // The time comparison against the written file.
    xferjob job;
    job.targetpath.set(to.c_str());
    timecmp same(stamp);
    job.setcompare(&same);
    EXPECT_EQ(0, same.compute());
    filetime later = stamp;
    later.wYear = 2002;
    timecmp newer(later);
    // Linked by hand, which leaves same as the comparison of the job. One year more gives 1, and
    // one year less gives -1 below.
    newer.job = &job;
    EXPECT_EQ(1, newer.compute());
    filetime earlier = stamp;
    earlier.wYear = 2000;
    timecmp older(earlier);
    older.job = &job;
    EXPECT_EQ(-1, older.compute());
    job.targetpath.set(d.file("absent").c_str());
    // With no file in place even the stamp from 2000 counts as newer, just as a missing target
    // counts as smaller in the size comparison.
    EXPECT_EQ(1, older.compute());
    // And the stamp taken from a file.
    xferjob other;
    EXPECT_TRUE(other.stampfrom(stcpath(to.c_str())));
    EXPECT_EQ(0, other.stamp.compare(stamp));
}

TEST(xferjob, shareddllcount)
{
    // Counts are kept for files in the system folder: the job is only
    // pretended, nothing is written there.
    char sys[MAX_PATH];
    GetSystemDirectoryA(sys, sizeof sys);
    std::string to = std::string(sys) + "\\quarn-engine-test.dll";
    installr eng;
    // The counts below are absolute, so a count left from an earlier run would shift them all; the
    // test stops here in that case.
    ASSERT_EQ(0, eng.sharedcount(to.c_str()));
    // fin is never given eng, yet eng sees what it counts: the counts live outside both objects,
    // and the test has to release what it adds.
    sharedfinish fin;
    xferjob job;
    job.targetpath.set(to.c_str());
    job.setfinish(&fin);
    const int statuses[] = { xferjob::done, xferjob::skipped, xferjob::failed, xferjob::cancelled };
    const int counts[] = { 1, 2, 2, 2 };
    // done and skipped each add one, while failed and cancelled add nothing, so the count goes 1,
    // 2, 2, 2.
    for (int i = 0; i < 4; i++) {
        job.status = statuses[i];
        fin.run();
        EXPECT_EQ(counts[i], eng.sharedcount(to.c_str())) << "status " << statuses[i];
    }
    // Two releases undo the two counts and bring the file back to 0 for the next run.
    eng.releaseshared(to.c_str());
    eng.releaseshared(to.c_str());
    EXPECT_EQ(0, eng.sharedcount(to.c_str()));
}

}

namespace {

// The gzip trailer keeps the size in 32 bits: a larger file is refused
// before anything is written (a sparse file of 4 GB + 1 costs no disk).
TEST(xferjob, compressrefusesover4gb)
{
    ts::tempdir d;
    std::string big = d.file("big.bin"), out = d.file("big.bi_");
    HANDLE h = CreateFileA(big.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    LARGE_INTEGER at;
    // One byte past 2^32. Cut to 32 bits this size would be 1, so the trailer would claim a file
    // of one byte.
    at.QuadPart = ((int64_t)1 << 32) + 1;
    ASSERT_TRUE(SetFilePointerEx(h, at, 0, FILE_BEGIN));
    // Moving the pointer does not change the size; this call sets the end of the file to where the
    // pointer stands.
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);
    installr eng;
    eng.quiet = 1;
    EXPECT_FALSE(eng.compresscopy(big.c_str(), out.c_str()));
    EXPECT_EQ(installr::reported, eng.error);
    EXPECT_FALSE(ts::fileexists(out));
    DeleteFileA(big.c_str());
}

}

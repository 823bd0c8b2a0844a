// The install engine on real files: copies onto absent, present, read-only
// and held-open targets under each in-use policy and answer; cancelled
// copies; directories; removal, moves and attributes; the null log and a
// recording log.
#include "installr.h"
#include "reclog.h"
#include "jobwire.h"
#include "testsupport.h"
#include "wintest.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Returns the file's bytes as a string, so the tests can compare it directly with literals such as
// "old" and "new".
std::string content(const std::string& path)
{
    auto v = ts::readfile(path);
    return std::string(v.begin(), v.end());
}

// Lists full paths of the entries in dir whose names begin with tmp, the prefix the tests expect
// on the engine's temporary files. A missing directory or no match gives an empty list, so callers
// can use empty() as the proof that nothing was left behind.
std::vector<std::string> tempfiles(const std::string& dir)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\tmp*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already filled fd with the first match, so the name is taken before the
    // next one is fetched.
    do
        names.push_back(dir + "\\" + fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

// A helper process that holds a file open with no sharing.
class holder {
public:
    // Starts holder.exe from the directory of the test program and waits until it reports that the
    // file is open. Both events must exist before the process starts, because the helper only
    // opens them by name and exits with code 3 if either is absent.
    explicit holder(const std::string& file)
    {
        // The process id and this counter keep event names apart between test runs and between
        // holders of one run, for example quarn.engine.1234.0.ready and then
        // quarn.engine.1234.1.ready.
        static int n = 0;
        char name[64];
        snprintf(name, sizeof name, "quarn.engine.%lu.%d", GetCurrentProcessId(), n++);
        readyname = std::string(name) + ".ready";
        releasename = std::string(name) + ".release";
        // Manual reset, initially unset: once set, the event stays set, so it does not matter
        // whether the other side is already waiting.
        ready = CreateEventA(0, TRUE, FALSE, readyname.c_str());
        release = CreateEventA(0, TRUE, FALSE, releasename.c_str());
        char exe[MAX_PATH];
        GetModuleFileNameA(0, exe, sizeof exe);
        *strrchr(exe, '\\') = 0;
        std::string cmd = "\"" + std::string(exe) + "\\holder.exe\" \"" + file + "\" " +
                          readyname + " " + releasename;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        // CreateProcessA takes a writable command line, so the text is copied into a buffer of its
        // own and ended with a null.
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back(0);
        if (CreateProcessA(0, line.data(), 0, 0, FALSE, 0, 0, 0, &si, &pi)) {
            CloseHandle(pi.hThread);
            // The process handle is waited on as well, so a helper that exits early ends the wait
            // at once. Only index 0, the ready event, counts as held; an early exit gives index 1
            // and a timeout gives neither, and both leave held false.
            HANDLE both[2] = { ready, pi.hProcess };
            held = WaitForMultipleObjects(2, both, FALSE, 60000) == WAIT_OBJECT_0;
        }
    }
    ~holder() { free(); CloseHandle(ready); CloseHandle(release); }
    // Lets the helper go and waits for its exit, so the file is closed by the time this returns.
    // Clearing hProcess makes further calls do nothing, which matters because a test may free the
    // file inside a dialog answer, again after the run and once more through the destructor.
    void free()
    {
        if (!pi.hProcess)
            return;
        SetEvent(release);
        WaitForSingleObject(pi.hProcess, 60000);
        CloseHandle(pi.hProcess);
        pi.hProcess = 0;
    }
    bool held = false;
private:
    std::string readyname, releasename;
    HANDLE ready, release;
    // Zeroed so that free() has nothing to do when CreateProcessA failed.
    PROCESS_INFORMATION pi = {};
};

const char* sessionkey = "System\\CurrentControlSet\\Control\\Session Manager";

// Returns the renames Windows will carry out at the next restart as a flat list: source, target,
// source, target. A missing key or value gives an empty list.
std::vector<std::string> pendingrenames()
{
    std::vector<std::string> out;
    HKEY k;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, sessionkey, 0, KEY_QUERY_VALUE, &k))
        return out;
    // The first query only asks for the size. The buffer is two bytes larger and zero-filled, so
    // the walk over the strings finds a terminator even if the stored data lacks one.
    DWORD type, size = 0;
    if (!RegQueryValueExA(k, "PendingFileRenameOperations", 0, &type, 0, &size) && size) {
        std::vector<char> buf(size + 2);
        if (!RegQueryValueExA(k, "PendingFileRenameOperations", 0, &type, (BYTE*)buf.data(),
                              &size))
            for (const char* p = buf.data(); p < buf.data() + size && *p; p += strlen(p) + 1)
                out.push_back(p);
    }
    RegCloseKey(k);
    return out;
}

// Windows file names ignore case, so paths are compared in lower case.
std::string lower(std::string s)
{
    for (char& c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

// Takes back the pending renames of files below dir, so the shared prefix
// keeps none of ours.
void droprenames(const std::string& dir)
{
    // Entries are handled two at a time, since a source without its target would shift all later
    // pairs. Pairs from other programs are kept in their order.
    auto all = pendingrenames();
    std::vector<std::string> keep;
    for (size_t i = 0; i + 1 < all.size(); i += 2)
        if (lower(all[i]).find(lower(dir)) == std::string::npos) {
            keep.push_back(all[i]);
            keep.push_back(all[i + 1]);
        }
    HKEY k;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, sessionkey, 0, KEY_SET_VALUE, &k))
        return;
    // With nothing left the value is deleted, not written back as an empty list.
    if (keep.empty()) {
        RegDeleteValueA(k, "PendingFileRenameOperations");
    } else {
        // A REG_MULTI_SZ value is a run of null-terminated strings closed by one more null: the
        // pair a, b is stored as a, null, b, null, null. The size passed on counts all of these
        // nulls.
        std::string multi;
        for (auto& s : keep)
            multi += s + '\0';
        multi += '\0';
        RegSetValueExA(k, "PendingFileRenameOperations", 0, REG_MULTI_SZ,
                       (const BYTE*)multi.data(), (DWORD)multi.size());
    }
    RegCloseKey(k);
}

// Whether a rename of from to to is pending.
bool pending(const std::string& from, const std::string& to)
{
    auto all = pendingrenames();
    for (size_t i = 0; i + 1 < all.size(); i += 2)
        if (lower(all[i]).find(lower(from)) != std::string::npos &&
            lower(all[i + 1]).find(lower(to)) != std::string::npos)
            return true;
    return false;
}

// State of the target before the copy. The held state is the only one that needs the helper
// process, and the only one for which the policy changes the result.
enum target { absent, present, readonly, held };
// retryfree releases the file and then clicks Retry; cancel clicks Cancel while the file is still
// held; none belongs to the rows where no in-use question is expected.
enum answer { none, retryfree, cancel };

struct copycase {
    target t;
    // For a held target, 0 asks and on Cancel delays the update to the restart, 1 delays it
    // without asking, and 2 asks and on Cancel fails the job.
    int policy;
    answer a;           // to the in-use question
    int status;         // of the job
    int reboot;
    const char* after;  // the target's content afterwards (null: absent)
    int question;       // the in-use question was asked
    int failquestion;   // "Unable to install to" was asked (answered Cancel)
};

// The first nine rows run each target that is not held under all three policies and expect the
// same result. In the held rows, a delayed update counts as done with reboot 1, yet the target
// still reads "old" because the replacement waits for the restart.
const copycase copies[] = {
    { absent, 0, none, xferjob::done, 0, "new", 0, 0 },
    { absent, 1, none, xferjob::done, 0, "new", 0, 0 },
    { absent, 2, none, xferjob::done, 0, "new", 0, 0 },
    { present, 0, none, xferjob::done, 0, "new", 0, 0 },
    { present, 1, none, xferjob::done, 0, "new", 0, 0 },
    { present, 2, none, xferjob::done, 0, "new", 0, 0 },
    { readonly, 0, none, xferjob::done, 0, "new", 0, 0 },
    { readonly, 1, none, xferjob::done, 0, "new", 0, 0 },
    { readonly, 2, none, xferjob::done, 0, "new", 0, 0 },
    { held, 0, cancel, xferjob::done, 1, "old", 1, 0 },
    { held, 0, retryfree, xferjob::done, 0, "new", 1, 0 },
    { held, 1, none, xferjob::done, 1, "old", 0, 0 },
    { held, 2, cancel, xferjob::failed, 0, "old", 1, 1 },
    { held, 2, retryfree, xferjob::done, 0, "new", 1, 0 },
};

typedef wt::fixture engine;

TEST_F(engine, copytable)
{
    for (const copycase& c : copies) {
        SCOPED_TRACE(testing::Message() << "target " << c.t << " policy " << c.policy
                                        << " answer " << c.a);
        // Each row gets its own directory, so a temporary file found later can only come from this
        // row.
        ts::tempdir d;
        std::string from = d.file("new.dll"), dir = d.file("app"), to = dir + "\\app.dll";
        ts::writefile(from, "new");
        CreateDirectoryA(dir.c_str(), 0);
        if (c.t != absent)
            ts::writefile(to, "old");
        if (c.t == readonly)
            SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_READONLY);
        holder* h = 0;
        if (c.t == held) {
            // The holder must have the file open before the engine runs; the two checks below stop
            // the test if the row would otherwise run against a free target.
            h = new holder(to);
            ASSERT_TRUE(h->held);
            ASSERT_TRUE(installr().inuse(to.c_str()));
        }
        // Answers are lined up before the run, because run() does not return while a dialog waits
        // for its button. The snapshots keep what each dialog showed for the checks after the run.
        wt::snap q, f;
        if (c.question) {
            if (c.a == retryfree)
                wt::expect(wt::look(&q, [h](HWND dlg, int step) {
                               // The file is released at the first step, before button 103 is
                               // clicked, so the engine's next attempt finds the target free.
                               if (step == 0)
                                   h->free();
                               return wt::clickid(103)(dlg, step);
                           }), "the in-use question");
            else
                wt::expect(wt::look(&q, wt::clickid(104)), "the in-use question");
        }
        if (c.failquestion)
            wt::expect(wt::look(&f, wt::clickid(104)), "the failure question");

        installr eng;
        reclog log;
        eng.setlog(&log);
        xferjob job;
        job.targetpath.set(to.c_str());
        job.inuse = c.policy;
        // The strategies live on the stack and are attached by pointer, so they are declared in
        // the same scope as the job and outlast the run.
        filesource src(from.c_str());
        alwayscmp cmp;
        filetarget tgt;
        plainprogress prog;
        attach(job, &src, &cmp, &tgt, &prog);
        eng.run(&job);
        EXPECT_EQ(0, wt::pending()) << "every expected dialog came";
        EXPECT_EQ(c.status, job.status);
        EXPECT_EQ(c.reboot, job.reboot);
        // The helper shares the file with nobody, so the target cannot be read until it is let go.
        // Rows that already freed it in the dialog pass through here without effect.
        if (h)
            h->free();
        EXPECT_EQ(c.after, content(to));
        if (c.question) {
            // The wording depends on the policy: under 2 Cancel aborts the installation, under 0
            // it delays the update.
            std::string want = "File " + to + " is in-use and can't be updated!!!\n\n"
                "Please quit all running applications and then click the Retry button. " +
                (c.policy == 2 ? "Or click Cancel button to abort installation."
                               : "Or click Cancel button to delay update until next reboot.");
            EXPECT_EQ("Error", q.caption);
            const wt::item* text = q.find(102);
            ASSERT_TRUE(text);
            EXPECT_EQ(want, text->text);
            EXPECT_EQ((std::vector<std::string>{ "&Retry", "&Cancel" }), q.visiblebuttons());
        }
        if (c.failquestion)
            EXPECT_NE(std::string::npos, f.alltext().find("Unable to install to " + to));
        // The temporary file is looked for beside the target. A delayed update must leave exactly
        // one, holding the new content and registered for renaming onto the target; every other
        // outcome must leave neither file nor registry entry.
        auto temps = tempfiles(dir);
        if (c.reboot) {
            ASSERT_EQ(1u, temps.size()) << "the temporary file waits for the restart";
            EXPECT_EQ("new", content(temps[0]));
            EXPECT_TRUE(pending(temps[0], to));
        } else {
            EXPECT_TRUE(temps.empty()) << temps[0];
            EXPECT_FALSE(pending(dir, to));
        }
        // A delayed update is left out here, since the target has not been replaced yet.
        if (c.status == xferjob::done && !c.reboot)
            EXPECT_EQ("filecreated " + to, log.lines.back());
        if (c.t == readonly && c.status == xferjob::done)
            EXPECT_FALSE(GetFileAttributesA(to.c_str()) & FILE_ATTRIBUTE_READONLY);
        // The entries live in the registry and would outlast the temporary directory, so they are
        // taken back after each row.
        droprenames(d.path());
        delete h;
    }
}

// Answers 0 at the n-th advance.
class cancelat : public xfprogress {
public:
    explicit cancelat(int n) : n(n) {}
    int bufferkb() override { return 1; }
    // Counts down and returns 0 once n is used up: with n = 3 the calls return 1, 1 and 0.
    int advance(int) override { return --n > 0; }
    void begin(int) override {}
    void done() override {}
    void failed() override { failedcalls++; }
    int n, failedcalls = 0;
};

TEST_F(engine, cancelleavesnopartialfile)
{
    ts::tempdir d;
    std::string from = d.file("big"), to = d.file("out\\big");
    // 20000 bytes is nearly 20 buffers of the 1 KB that cancelat asks for, so a cancel at the
    // third advance falls inside the file and not at its end.
    std::vector<unsigned char> data(20000, 'x');
    ts::writefile(from, data.data(), data.size());
    // The first pass has no target and must leave none; the second has an old one, which must
    // survive unchanged.
    for (int existed : { 0, 1 }) {
        if (existed)
            ts::writefile(to, "old");
        installr eng;
        cancelat p(3);
        // No question may follow a cancel: the watchdog fails any dialog.
        EXPECT_FALSE(eng.copywith(from.c_str(), to.c_str(), &p));
        EXPECT_EQ(1, p.failedcalls);
        if (existed)
            EXPECT_EQ("old", content(to));
        else
            EXPECT_FALSE(ts::fileexists(to));
        EXPECT_TRUE(tempfiles(d.file("out")).empty());
    }
    // The plain progress's flag cancels too.
    int flag = 1;
    // The flag is set before the copy starts, so the progress object reports the cancel without
    // any count.
    plainprogress p(&flag);
    installr eng;
    // The second pass left the old target in place; without this deletion the check for an absent
    // file would fail.
    DeleteFileA(to.c_str());
    EXPECT_FALSE(eng.copywith(from.c_str(), to.c_str(), &p));
    EXPECT_FALSE(ts::fileexists(to));
}

TEST_F(engine, failedcopyreportsandkeepsthetarget)
{
    ts::tempdir d;
    std::string to = d.file("keep.txt");
    ts::writefile(to, "old");
    installr eng;
    wt::snap s;
    wt::expect(wt::look(&s, wt::clickid(104)), "the failure question");
    // The source does not exist, so Cancel in the failure question is what ends the copy and makes
    // it return false.
    EXPECT_FALSE(eng.copy(d.file("no such file").c_str(), to.c_str()));
    EXPECT_EQ(0, wt::pending());
    EXPECT_EQ((std::vector<std::string>{ "&Retry", "&Cancel" }), s.visiblebuttons());
    EXPECT_EQ("old", content(to));
    // Without retry it is reported once; a quiet engine shows nothing but
    // still sets its error.
    installr q;
    q.quiet = 1;
    xferjob job;
    // With retry off the job must end by itself, as no dialog answer is lined up for this run.
    job.retry = 0;
    job.targetpath.set(to.c_str());
    filesource src(d.file("none").c_str());
    filetarget tgt;
    job.setsource(&src);
    job.settarget(&tgt);
    q.run(&job);
    EXPECT_EQ(xferjob::failed, job.status);
    EXPECT_EQ(installr::reported, q.error);
}

TEST(installr, directories)
{
    ts::tempdir d;
    installr eng;
    reclog log;
    eng.setlog(&log);
    std::string a = d.file("a"), b = a + "\\b", c = b + "\\c";
    // mkdirs returns 0 when it created the directory, 1 when it was there already and 2 when it
    // failed. Each missing level is logged on its own, parents first.
    EXPECT_EQ(0, eng.mkdirs(c.c_str()));
    EXPECT_EQ((std::vector<std::string>{ "dircreated " + a, "dircreated " + b, "dircreated " + c }),
              log.lines);
    log.lines.clear();
    EXPECT_EQ(1, eng.mkdirs(c.c_str()));
    // Only the directory part of the path is created: d is logged, file.txt is not made.
    EXPECT_EQ(0, eng.mkfiledir((c + "\\d\\file.txt").c_str()));
    EXPECT_EQ((std::vector<std::string>{ "dircreated " + c + "\\d" }), log.lines);
    // A file in the way is an invalid directory.
    ts::writefile(d.file("f"), "x");
    eng.quiet = 1;
    EXPECT_EQ(2, eng.mkdirs((d.file("f") + "\\sub").c_str()));
    EXPECT_EQ(installr::baddir, eng.error);

    // The tree to remove now holds the directories a, b, c and d and two files, one of them
    // read-only, which gives the counts of 4 and 2 below.
    ts::writefile(c + "\\d\\file.txt", "1");
    ts::writefile(b + "\\ro.txt", "2");
    SetFileAttributesA((b + "\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    log.lines.clear();
    EXPECT_TRUE(eng.removetree(a.c_str()));
    EXPECT_FALSE(ts::fileexists(a));
    int dirs = 0, files = 0;
    for (auto& l : log.lines) {
        // rfind with position 0 tests for a prefix. Counting by kind leaves the order of siblings
        // open and ignores other lines, such as an attribute change.
        dirs += l.rfind("dirremoved", 0) == 0;
        files += l.rfind("filedeleted", 0) == 0;
    }
    EXPECT_EQ(4, dirs);
    EXPECT_EQ(2, files);
    // A directory can be removed only when it is empty, so the top one comes last.
    EXPECT_EQ("dirremoved " + a, log.lines.back());
    EXPECT_TRUE(eng.removedir(a.c_str())) << "a missing directory is gone already";
}

TEST(installr, removemoveattributes)
{
    ts::tempdir d;
    installr eng;
    eng.quiet = 1;
    reclog log;
    eng.setlog(&log);
    std::string f = d.file("ro.txt");
    ts::writefile(f, "x");
    SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY);
    // The attributes are read before the removal, because the log line must carry the old value,
    // and the file is gone afterwards. FILE_ATTRIBUTE_NORMAL, the new value, is 128.
    int before = (int)GetFileAttributesA(f.c_str());
    EXPECT_TRUE(eng.remove(f.c_str()));
    ASSERT_EQ(2u, log.lines.size());
    EXPECT_EQ("attrchanged " + f + " " + std::to_string(before) + " " +
                  std::to_string(FILE_ATTRIBUTE_NORMAL), log.lines[0]);
    EXPECT_EQ("filedeleted " + f, log.lines[1]);
    EXPECT_TRUE(eng.remove(f.c_str())) << "a missing file is removed already";

    log.lines.clear();
    std::string m = d.file("Move.txt");
    ts::writefile(m, "m");
    // The two names differ only in case and so mean the same file. Treating the target as an
    // existing file to delete first would destroy the source.
    EXPECT_TRUE(eng.move(m.c_str(), d.file("MOVE.TXT").c_str()));
    EXPECT_TRUE(log.lines.empty()) << "onto itself: nothing happens";
    std::string to = d.file("sub\\moved.txt");
    CreateDirectoryA(d.file("sub").c_str(), 0);
    ts::writefile(to, "old");
    // The existing target is deleted before the move, and the log must show both steps in that
    // order.
    EXPECT_TRUE(eng.move(m.c_str(), to.c_str()));
    EXPECT_EQ("m", content(to));
    EXPECT_FALSE(ts::fileexists(m));
    EXPECT_EQ((std::vector<std::string>{ "filedeleted " + to, "filemoved " + m + " > " + to }),
              log.lines);
    // The source went away with the previous move, so this one must fail and set the error.
    EXPECT_FALSE(eng.move(m.c_str(), to.c_str()));
    EXPECT_EQ(installr::reported, eng.error) << "%s not found";

    // Move with a backup: the old file to the backup, the new one in its place.
    std::string file = d.file("app.exe"), nf = d.file("app.new"), bak = d.file("app.bak");
    ts::writefile(file, "v1");
    ts::writefile(nf, "v2");
    EXPECT_TRUE(eng.movewithbackup(file.c_str(), nf.c_str(), bak.c_str()));
    EXPECT_EQ("v2", content(file));
    EXPECT_EQ("v1", content(bak));

    log.lines.clear();
    EXPECT_TRUE(eng.setattr(file.c_str(), (int)GetFileAttributesA(file.c_str())));
    EXPECT_TRUE(log.lines.empty()) << "the same attributes log nothing";
    EXPECT_FALSE(eng.setattr(d.file("nothing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

// A move onto the same file under another spelling of its name changes
// nothing: the file is neither removed nor renamed, and nothing is logged.
typedef wt::fixture installrmove;

TEST_F(installrmove, ontoitselfunderanotherspelling)
{
    ts::tempdir d;
    CreateDirectoryA(d.file("sub").c_str(), 0);
    std::string longname = d.file("A long file name.txt");
    // "caf\xe9" (cp1252 e acute) against "CAF\xc9".
    std::string accented = d.file("caf\xe9.txt");
    ts::writefile(longname, "long");
    ts::writefile(accented, "accent");
    char shortbuf[MAX_PATH];
    DWORD n = GetShortPathNameA(longname.c_str(), shortbuf, sizeof shortbuf);
    ASSERT_TRUE(n > 0 && n < sizeof shortbuf);
    std::string shortname(shortbuf, n);
    ASSERT_NE(longname, shortname);
    struct { std::string from, to, keeps; } cases[] = {
        { longname, d.file(".\\A long file name.txt"), "long" },
        { longname, d.file("sub\\..\\A long file name.txt"), "long" },
        { longname, shortname, "long" },
        { shortname, longname, "long" },
        { accented, d.file("CAF\xc9.TXT"), "accent" },
        { d.file("sub\\..\\caf\xe9.txt"), d.file("CAF\xc9.txt"), "accent" },
    };
    for (auto& c : cases) {
        ts::writefile(longname, "long");
        ts::writefile(accented, "accent");
        installr eng;
        eng.quiet = 1;
        reclog log;
        eng.setlog(&log);
        EXPECT_TRUE(eng.move(c.from.c_str(), c.to.c_str())) << c.from << " > " << c.to;
        EXPECT_TRUE(log.lines.empty()) << c.from << " > " << c.to << ": " << log.lines[0];
        EXPECT_EQ(c.keeps, content(c.from)) << c.from << " > " << c.to;
        EXPECT_EQ(installr::noerror, eng.error);
    }
    // Two files that only look alike are still moved one onto the other.
    std::string other = d.file("cafe.txt");
    ts::writefile(other, "plain");
    installr eng;
    eng.quiet = 1;
    EXPECT_TRUE(eng.move(other.c_str(), accented.c_str()));
    EXPECT_EQ("plain", content(accented));
    EXPECT_FALSE(ts::fileexists(other));
}

// The same operations with the null log and with a recording one: the
// same results and files; the recording log sees each change in order.
struct opresult {
    // Return values in the order of the calls in runops, with the check of the restored log last.
    std::vector<int> results;
    std::vector<std::string> files;
};

// Runs one fixed series of operations below dir and collects what they returned and which files
// remain. A null log leaves the engine with the log it starts with. The steps depend on each
// other: the directory y can be removed only because a.txt was moved out of it before.
opresult runops(const std::string& dir, oplog* log)
{
    opresult r;
    installr eng;
    eng.quiet = 1;
    if (log)
        eng.setlog(log);
    std::string src = dir + "\\src.txt";
    ts::writefile(src, "payload");
    ts::writefile(dir + "\\exists.txt", "before");
    r.results.push_back(eng.mkdirs((dir + "\\x\\y").c_str()));
    r.results.push_back(eng.copy(src.c_str(), (dir + "\\x\\y\\a.txt").c_str()));
    r.results.push_back(eng.copy(src.c_str(), (dir + "\\exists.txt").c_str()));
    r.results.push_back(eng.move((dir + "\\x\\y\\a.txt").c_str(), (dir + "\\x\\b.txt").c_str()));
    r.results.push_back(eng.remove((dir + "\\exists.txt").c_str()));
    r.results.push_back(eng.removedir((dir + "\\x\\y").c_str()));
    WIN32_FIND_DATAA fd;
    // Each name is stored with its search pattern instead of the full path, so lists from two
    // different directories can be compared.
    for (const char* pat : { "\\*", "\\x\\*" }) {
        HANDLE h = FindFirstFileA((dir + pat).c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                r.files.push_back(std::string(pat) + fd.cFileName);
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
    }
    if (log)
        eng.restorelog();
    // Holds in both runs: after restorelog(), and when no other log was ever set.
    r.results.push_back(eng.log == nulllog());
    return r;
}

TEST(installr, nullandrecordinglog)
{
    ts::tempdir a, b;
    opresult plain = runops(a.path(), 0);
    reclog log;
    opresult rec = runops(b.path(), &log);
    EXPECT_EQ(plain.results, rec.results);
    EXPECT_EQ(plain.files, rec.files);
    EXPECT_EQ((std::vector<int>{ 0, 1, 1, 1, 1, 1, 1 }), rec.results);
    std::string d = b.path();
    std::vector<std::string> want = {
        "dircreated " + d + "\\x",
        "dircreated " + d + "\\x\\y",
        "filecreated " + d + "\\x\\y\\a.txt",
        // The overwrite: the old file goes, the new one is made. The engine's
        // own temporary file is no change of the machine and is not logged.
        "filedeleted " + d + "\\exists.txt",
        "filecreated " + d + "\\exists.txt",
        "filemoved " + d + "\\x\\y\\a.txt > " + d + "\\x\\b.txt",
        "filedeleted " + d + "\\exists.txt",
        "dirremoved " + d + "\\x\\y",
    };
    EXPECT_EQ(want, log.lines);
}

}

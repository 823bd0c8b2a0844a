// The platform probe under Wine's per-program version emulation: copies of
// the helper under names of this process, each with its own Version setting.
#include <gtest/gtest.h>
#include <windows.h>
#include <sstream>
#include <string>
#include "keypath.h"
#include "sysinfo.h"
#include "testsupport.h"
#include "sysprobe.h"

namespace {

struct detected {
    // If the helper prints nothing, the numbers stay -1, which no test expects, so a missing
    // answer cannot pass for a 0.
    int platform = -1, shellcapable = -1, newshell = -1, major = -1, minor = -1;
    std::string commondir;
};

// Tests call run once for each version; it leaves registry keys behind that outlive the process,
// and TearDown removes them by the names collected here.
class emulation : public ::testing::Test {
protected:
    ts::tempdir tmp;
    std::vector<std::string> names;

    // Run the helper as a program of its own name under the given Version
    // ("" for none).
    detected run(const std::string& version)
    {
        // Wine looks up the setting by program name, so the name carries the version and the
        // process id: win95 in process 120 gives sysprobewin95120.exe. Other programs and parallel
        // runs keep their own settings.
        std::string name = "sysprobe" + (version.empty() ? std::string("plain") : version) +
                           std::to_string(GetCurrentProcessId()) + ".exe";
        std::string exe = tmp.file(name.c_str());
        // FALSE lets a repeated run of the same version overwrite its earlier copy.
        CopyFileA(probepath().c_str(), exe.c_str(), FALSE);
        if (!version.empty()) {
            keypath k(keypath::hkcu, ("Software\\Wine\\AppDefaults\\" + name).c_str());
            EXPECT_EQ(1, k.create());
            k.close();
            // The setting must be in place before the program starts. The size includes the
            // terminator: 6 bytes for win95.
            EXPECT_EQ(1, k.setvalue("Version", REG_SZ, (DWORD)version.size() + 1, version.c_str()));
            // Repeated runs add the same name again, so TearDown may remove a key twice; it does
            // not check the result.
            names.push_back(name);
        }
        std::string out;
        detected d;
        EXPECT_EQ(0, runcapture("\"" + exe + "\" detect", &out)) << version;
        std::istringstream in(out);
        in >> d.platform >> d.shellcapable >> d.newshell >> d.major >> d.minor;
        in >> std::ws;
        // The folder name can contain blanks, so the rest of the line is read whole, after the
        // line end behind the numbers has been skipped.
        std::getline(in, d.commondir);
        // The helper's text output ends lines with \r\n, and getline takes off only the \n.
        if (!d.commondir.empty() && d.commondir.back() == '\r')
            d.commondir.pop_back();
        return d;
    }
    void TearDown() override
    {
        for (auto& n : names)
            keypath(keypath::hkcu, ("Software\\Wine\\AppDefaults\\" + n).c_str()).remove();
    }
};

}

TEST_F(emulation, platforms)
{
    char sys[MAX_PATH];
    GetSystemDirectoryA(sys, sizeof sys);
    char common[MAX_PATH];
    ASSERT_EQ(1, keypath(keypath::hklm, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion")
                     .gettext("CommonFilesDir", common, sizeof common));

    detected nt = run("");
    EXPECT_EQ(sysinfo::nt, nt.platform);
    EXPECT_EQ(1, nt.shellcapable);
    EXPECT_EQ(1, nt.newshell);
    // Without a setting of its own the program gets the version Wine is set up for, so only a
    // lower bound is sure.
    EXPECT_GE(nt.major, 4);
    EXPECT_EQ(common, nt.commondir);

    detected w95 = run("win95");
    EXPECT_EQ(sysinfo::win95, w95.platform);
    EXPECT_EQ(1, w95.shellcapable);
    EXPECT_EQ(1, w95.newshell);
    EXPECT_EQ(4, w95.major);
    EXPECT_EQ(0, w95.minor);
    EXPECT_EQ(common, w95.commondir);

    detected w32s = run("win31");
    EXPECT_EQ(sysinfo::win32s, w32s.platform);
    EXPECT_EQ(0, w32s.shellcapable);
    EXPECT_EQ(0, w32s.newshell);
    EXPECT_EQ(0, _stricmp(sys, w32s.commondir.c_str())) << w32s.commondir;   // no current-version key
}

TEST_F(emulation, nt351_reads_the_winlogon_shell)
{
    // The only test that touches this key; it is made and removed here.
    keypath winlogon(keypath::hklm, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WinLogon");
    // The guard below deletes this key, so the test stops here if someone else's key exists.
    ASSERT_FALSE(winlogon.exists());
    // The row without a value must come first: the loop only sets values and never deletes one, so
    // a later row would still see the shell of the row before.
    struct { const char* shell; int newshell; } cases[] = {
        { 0, 0 },                   // no value: Program Manager
        { "explorer.exe", 1 },
        { "PROGMAN.EXE", 0 },
        { "progman.exe", 0 },
    };
    ASSERT_EQ(1, winlogon.create());
    winlogon.close();
    // Removes the key on every way out of the test, including the return an ASSERT makes inside
    // the loop.
    struct removal {
        keypath& k;
        ~removal() { k.remove(); }
    } cleanup{ winlogon };
    for (auto& c : cases) {
        if (c.shell) {
            ASSERT_EQ(1, winlogon.setvalue("", REG_SZ, (DWORD)strlen(c.shell) + 1, c.shell));
        }
        // Each case starts a new process, so the shell is read afresh from the key.
        detected d = run("nt351");
        EXPECT_EQ(sysinfo::nt, d.platform);
        EXPECT_EQ(3, d.major);
        EXPECT_EQ(51, d.minor);
        EXPECT_EQ(1, d.shellcapable);
        EXPECT_EQ(c.newshell, d.newshell) << (c.shell ? c.shell : "(none)");
    }
}

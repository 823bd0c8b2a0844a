// The file written first and then renamed over its target: made beside the
// target, empty, never the target itself, and named no longer than it, so
// any target path that fits has room for it (GetTempFileNameA's 14
// characters do not fit beside a name in a folder of 248 characters).
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

#include "fpath.h"
#include "testsupport.h"

TEST(tempbeside, fits_wherever_its_target_fits)
{
    ts::tempdir dir;
    // A folder whose path leaves room for exactly the target's name.
    std::string deep = dir.path() + "\\";
    deep += std::string(250 - deep.size(), 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), NULL)) << deep;
    struct {
        std::string target;
    } cases[] = {
        { deep + "\\v30.inf" },             // 258 characters
        { deep + "\\records.rec" },         // more than 259 with a longer name
        { dir.file("a") },
        { dir.file("ab") },
        { dir.file("a-name-longer-than-twelve.inf") },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.target);
        stcpath tmp;
        if (c.target.size() > 259) {
            EXPECT_FALSE(tmp.tempbeside(conpath(c.target.c_str())));
            continue;
        }
        ASSERT_TRUE(tmp.tempbeside(conpath(c.target.c_str())));
        std::string t = tmp.get();
        size_t cut = c.target.rfind('\\') + 1;
        EXPECT_EQ(c.target.substr(0, cut), t.substr(0, cut));
        EXPECT_LE(t.size() - cut, std::min<size_t>(c.target.size() - cut, 12));
        EXPECT_GE(t.size() - cut, std::min<size_t>(c.target.size() - cut, 12));
        EXPECT_NE(c.target, t);
        EXPECT_TRUE(ts::fileexists(t));
        EXPECT_TRUE(ts::readfile(t).empty());
        EXPECT_TRUE(DeleteFileA(t.c_str()));
    }
    RemoveDirectoryA(deep.c_str());
}

// Names already taken are passed over: a one-letter target has 35 others.
TEST(tempbeside, passes_over_names_in_use)
{
    ts::tempdir dir;
    std::string target = dir.file("x");
    std::vector<std::string> made;
    for (int i = 0; i < 20; i++) {
        stcpath tmp;
        ASSERT_TRUE(tmp.tempbeside(conpath(target.c_str())));
        for (const std::string& m : made)
            EXPECT_NE(m, tmp.get());
        EXPECT_NE(target, tmp.get());
        made.push_back(tmp.get());
    }
    for (const std::string& m : made)
        DeleteFileA(m.c_str());
}

// All event kinds in one table: their place in the registry, caption, ids,
// defaults and summary, what they declare, and their stream forms checked
// against a layout written independently from each kind's field order.
#include "evkind.h"
#include "evtest.h"
#include "iflist.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// What is expected of one kind. The values are typed in here and not taken from the kinds' own
// code, so a change of a default, a caption or a field order shows up as a failure.
struct kindrow {
    int pos;                // 1-based place in the registry
    int type;
    const char* caption;
    const char* summary;    // of a new event
    int help;
    int compdep;            // of a new event
    int hascode;
    const char* decls;      // of a new event: "i:name" or "t:name", in order, '|' separated
    // Stream form after the base fields: i int, d raw 4 bytes, s string,
    // F install-file references, L local files.
    const char* layout;
    // Null means that the fields are the same and only the integers are narrower.
    const char* shortlayout;    // with 2-byte integers, when it differs
};

// Rows follow the registry, not the type ids: types 33 to 40 stand at places 4 to 11, before type
// 3 at place 12. A kind added to the registry needs a row at its place and a higher count in the
// registry test.
const kindrow kinds[] = {
    { 1, 0, "Display welcome dialog", "Welcome(...)", 23, 0, 1, "", "si", nullptr },
    { 2, 1, "Prompt for user info", "AskUserInfo(...)", 24, 0, 0,
      "t:user|t:comp|t:|t:|t:|t:", "iissssss", nullptr },
    { 3, 2, "Select software components", "SelectComponents(...)", 3, 0, 1, "", "", nullptr },
    { 4, 33, "Show progress dialog", "ShowProgressDlg(...)", 25, 0, 0, "", "iid", nullptr },
    { 5, 34, "Hide progress dialog", "HideProgressDlg()", 25, 0, 0, "", "", nullptr },
    { 6, 35, "Show PM item message dialog", "ShowPMItemMsgDlg()", 26, 0, 0, "", "", nullptr },
    { 7, 36, "Hide PM item message dialog", "HidePMItemMsgDlg()", 26, 0, 0, "", "", nullptr },
    { 8, 37, "Show INI message dialog", "ShowINIMsgDlg()", 27, 0, 0, "", "", nullptr },
    { 9, 38, "Hide INI message dialog", "HideINIMsgDlg()", 27, 0, 0, "", "", nullptr },
    { 10, 39, "Show registry message dialog", "ShowRegMsgDlg()", 28, 0, 0, "", "", nullptr },
    { 11, 40, "Hide registry message dialog", "HideRegMsgDlg()", 28, 0, 0, "", "", nullptr },
    { 12, 3, "Install a file", "InstallFile(c:\\filename, ...)", 5, 1, 0, "",
      "iiiiiiiiiiiiiFLssssss", nullptr },
    { 13, 4, "Install a PM item", "CreateItem(Item, ...)", 16, 1, 0, "", "iisssss", nullptr },
    { 14, 5, "Set an INI entry", "SetINIentry($i\\myapp.ini, section, entry, value)", 7, 1, 0,
      "", "issss", nullptr },
    { 15, 6, "Set a registration key", "SetRegKey(Corvane\\shell\\open\\command, field, ...)", 29,
      1, 0, "", "iisss", "ss" },
    { 16, 7, "Execute an external program", "Execute(notepad $i\\readme.txt)", 30, 0, 0, "i:",
      "iiisssss", nullptr },
    { 17, 8, "End Install", "EndInstall()", 31, 0, 0, "", "iii", nullptr },
    { 18, 9, "Execute user code", "ExecuteUserCode(...)", 32, 0, 1, "", "s", nullptr },
    { 19, 10, "Modify AUTOEXEC or CONFIG", "ModifyDOSFile()", 33, 0, 1, "", "siii", nullptr },
    { 20, 11, "Display a message box", "MessageBox(...)", 34, 0, 0, "", "is", nullptr },
    { 21, 12, "Prompt for a string", "str = PromptString(...)", 35, 0, 0, "t:str", "iiiisssss",
      nullptr },
    { 22, 14, "Get Windows directory", "x = GetWindowsDir()", 36, 0, 0, "t:x", "s", nullptr },
    { 23, 15, "Get Windows system directory", "x = GetWindowsSystemDir()", 37, 0, 0, "t:x", "s",
      nullptr },
    { 24, 16, "Get install temporary directory", "x = GetTempDir()", 38, 0, 0, "t:x", "s",
      nullptr },
    { 25, 17, "Get CD root directory", "CDRoot = GetCDROMRoot()", 39, 0, 0,
      "i:CDExists|t:CDRoot", "ss", nullptr },
    { 26, 18, "Get disk space needed", "x = GetSpaceNeeded()", 40, 0, 0, "i:x", "s", nullptr },
    { 27, 19, "Evaluate a string expression", "x = 0", 41, 0, 0, "t:x", "ss", nullptr },
    { 28, 20, "Evaluate an integer expression", "x = 0", 42, 0, 0, "i:x", "ss", nullptr },
    { 29, 21, "Compare two strings", "x = strcmp(, )", 43, 0, 0, "i:x", "isss", nullptr },
    { 30, 22, "Search for a file", "SearchFile(*.*, ...)", 44, 0, 0, "i:found|t:path",
      "iiiiiissss", nullptr },
    { 31, 23, "Get the value of an INI entry", "value = GetINIEntryValue(...)", 45, 0, 0,
      "i:exist|t:value", "ssssss", nullptr },
    { 32, 24, "Get the value of a reg key",
      "value = GetRegKeyValue(SOFTWARE\\Microsoft\\Windows\\CurrentVersion)", 46, 0, 0,
      "i:keyExist|t:value", "issss", "sss" },
    { 33, 25, "Convert an int expr to a string", "x = itoa(0)", 47, 0, 0, "t:x", "ss", nullptr },
    { 34, 26, "Convert a string expr to an int", "x = StrToInt(0)", 48, 0, 0, "i:x", "ss",
      nullptr },
    { 35, 27, "Split up a full path", "SplitPath(c:\\filename)", 49, 0, 0, "t:dpart|t:fpart",
      "sss", nullptr },
    { 36, 28, "Prompt for Yes or No", "isyes = PromptYesNo(...)", 51, 0, 0, "i:isyes", "iss",
      nullptr },
    { 37, 29, "Get Windows version", "GetWindowsVersion(winmaj, winmin)", 52, 0, 0,
      "i:winmaj|i:winmin", "ss", nullptr },
    { 38, 30, "Get CPU", "x = GetCPU()", 53, 0, 0, "i:x", "s", nullptr },
    { 39, 31, "Check the presence of math CPU", "x = CheckExist80x87()", 54, 0, 0, "i:x", "s",
      nullptr },
    { 40, 32, "Check if running in 386 enh mode", "x = CheckIn386EnhancedMode()", 55, 0, 0,
      "i:x", "s", nullptr },
    { 41, 41, "Install uninstaller", "InstallUninstall(...)", 12, 0, 0, "", "Fsssssi", nullptr },
    { 42, 42, "Rename a file", "Rename()", 59, 0, 0, "", "ss", nullptr },
    { 43, 43, "Delete a file or directory", "Delete()", 56, 0, 0, "", "s", nullptr },
    { 44, 44, "Backup a file", "Backup()", 57, 0, 0, "", "s", nullptr },
    { 45, 45, "Delete a PM item", "DeleteItem(Item)", 60, 0, 0, "", "ss", nullptr },
    { 46, 46, "Get language ID", "x = GetLanguageID()", 62, 0, 0, "i:x", "s", nullptr },
    { 47, 47, "Create a directory", "mkdir()", 58, 0, 0, "", "s", nullptr },
    { 48, 48, "Display a user dialog", "ShowUsrDlg()", 63, 0, 0, "i:", "ss", nullptr },
    { 49, 49, "Show user message dialog", "ShowUsrMsgDlg(...)", 64, 0, 0, "", "iidss", nullptr },
    { 50, 50, "Hide user message dialog", "HideUsrMsgDlg(...)", 64, 0, 0, "", "", nullptr },
    { 51, 51, "Get # of command line arguments", "x = argc", 65, 0, 0, "i:x", "s", nullptr },
    { 52, 52, "Get a command line argument", "arg = argv(0)", 65, 0, 0, "t:arg", "ss", nullptr },
    { 53, 53, "Delete a PM group", "DeleteGroup()", 61, 0, 0, "", "s", nullptr },
};

const int nkinds = sizeof kinds / sizeof kinds[0];

// The test framework finds this function by its name and uses it to print a row in messages.
// Without it a row would appear as raw bytes.
void PrintTo(const kindrow& r, std::ostream* os)
{
    *os << r.caption;
}

// Records the declarations in the same notation as the table.
class recorder : public varcollector {
public:
    // An event calls these while it declares its variables, and the calls are joined in the order
    // they come, so a changed order fails the comparison as well.
    void declareint(const char* name) override { add("i:", name); }
    void declaretext(const char* name) override { add("t:", name); }
    std::string seen;
private:
    // The separator goes before all but the first entry: user and comp give "t:user|t:comp". A
    // variable without a name still leaves its mark, as in "i:" for the run-program event.
    void add(const char* kind, const char* name)
    {
        if (!seen.empty())
            seen += "|";
        seen += kind;
        seen += name;
    }
};

// The stream form of one event of a layout with values that differ from every
// default (ints alternate 3 and 2, which every range allows and which the
// run-program event's wait-mode codes keep), written field by field.
std::vector<unsigned char> layoutbytes(const char* layout, int shortint)
{
    obsmem o;
    o.shortint = shortint;
    // Base fields are written by hand here because evt::writebase() writes the defaults, and a
    // load that skipped a field could then go unnoticed.
    o.writeint(2);                  // undo mode "Don't log it down"
    o.writeint(3);                  // component-dependent
    o.writestr("cond");
    o.writestr("desc");
    int n = 0;
    // n counts places in the layout, not fields of one sort. For "siii" the text is v0 and the
    // integers are 2, 3 and 2.
    for (const char* c = layout; *c; c++, n++) {
        // The place number makes the strings of one event differ, so two swapped fields are
        // noticed.
        std::string text = "v" + std::to_string(n);
        switch (*c) {
        // The run-program event rules out 1, which it would write back as 2. The end-install event
        // needs its first integer within 0 to 4, and it gets 3.
        case 'i': o.writeint(n % 2 ? 2 : 3); break;
        // Four different bytes for the small n used here, so a wrong byte order or a lost half
        // shows. This stays 4 bytes wide even with short integers.
        case 'd': o.write4(0x01020300u + n); break;
        case 's': o.writestr(text.c_str()); break;
        // A count of two, then record numbers 1 and 0. They run backwards so that a load or save
        // that put them in list order would change the bytes.
        case 'F': o.write4(2); o.write4(1); o.write4(0); break;
        // A count of two, then the paths.
        case 'L': o.write4(2); o.writestr("c:\\l\\one"); o.writestr("c:\\l\\two"); break;
        }
    }
    return o.bytes();
}

// Three file records that stored install-file references point at.
class kindtest : public testing::TestWithParam<kindrow> {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; i++)
            records.append(new dfnode);
        dfxl.designate(&records);
    }
    // The list is a member and goes away with the fixture, so the shared pointer to it must be
    // taken back first.
    void TearDown() override { dfxl.designate(nullptr); }
    // Gives null for a type that is not registered.
    std::unique_ptr<event> fresh() { return std::unique_ptr<event>(evt::make(GetParam().type)); }
    dflist records;
};

TEST(registry, holds_every_kind_in_order)
{
    ASSERT_EQ(nkinds, 53);
    // Checked before the loop, so that a registry of another size stops the test here instead of
    // failing row by row.
    ASSERT_EQ(evkindcount(), nkinds);
    for (const kindrow& r : kinds) {
        // Places in the table count from 1, the registry's from 0.
        evkind* k = evkindat(r.pos - 1);
        ASSERT_NE(k, nullptr) << r.caption;
        EXPECT_EQ(k->typeid_(), r.type) << r.caption;
        EXPECT_STREQ(k->caption(), r.caption);
        // The same object is expected, not just one with the same type, so two kinds under one
        // type id would be caught.
        EXPECT_EQ(findevkind(r.type), k) << r.caption;
    }
    EXPECT_EQ(findevkind(13), nullptr);     // type 13 is not used
}

TEST_P(kindtest, new_event_has_the_kind_defaults)
{
    const kindrow& r = GetParam();
    std::unique_ptr<event> e = fresh();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->typeid_(), r.type);
    EXPECT_STREQ(e->summary(), r.summary);
    EXPECT_EQ(e->helpid(), r.help);
    EXPECT_EQ(e->hascode(), r.hascode);
    // The user code event, type 9, is the one kind whose flag starts at 0.
    EXPECT_EQ(e->flag(), r.type == 9 ? 0 : 1);
    EXPECT_EQ(e->undo, 0);
    EXPECT_EQ(e->compdep, r.compdep);
    EXPECT_STREQ(e->condition.text(), "1");
    EXPECT_STREQ(e->description.text(), "");
    recorder rec;
    e->declarevars(&rec);
    EXPECT_EQ(rec.seen, r.decls);
    // A new event is not part of a list yet.
    EXPECT_EQ(e->link.next, nullptr);
}

TEST_P(kindtest, defaults_save_load_save_same_bytes)
{
    // The second event starts with the same defaults as the first, so a field read into the wrong
    // place may go unseen here. The next test uses other values for that reason.
    std::unique_ptr<event> a = fresh(), b = fresh();
    std::vector<unsigned char> first = evt::saved(a.get());
    ASSERT_TRUE(evt::loadall(b.get(), first));
    EXPECT_EQ(ts::hex(evt::saved(b.get())), ts::hex(first));
}

// Reading the independent layout and writing it back gives the same bytes:
// every field is read in its place and none is lost on the way.
TEST_P(kindtest, stored_layout_reads_and_writes_back)
{
    const kindrow& r = GetParam();
    std::vector<unsigned char> want = layoutbytes(r.layout, 0);
    std::unique_ptr<event> e = fresh();
    ASSERT_TRUE(evt::loadall(e.get(), want)) << ts::hex(want);
    // Two base fields are checked directly. The comparison of bytes alone would also pass if load
    // and save mixed up two fields in the same way.
    EXPECT_EQ(e->undo, 2);
    EXPECT_STREQ(e->description.text(), "desc");
    EXPECT_EQ(ts::hex(evt::saved(e.get())), ts::hex(want));

    // The copy is made from a loaded event, so a field that clone() left at its default changes
    // the bytes. The list link must not be copied, or the copy would seem to be in the original's
    // list.
    std::unique_ptr<event> c(event::clone(e.get()));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->typeid_(), r.type);
    EXPECT_EQ(c->link.next, nullptr);
    EXPECT_EQ(ts::hex(evt::saved(c.get())), ts::hex(want));
}

TEST_P(kindtest, short_integer_form_reads_and_writes_back)
{
    const kindrow& r = GetParam();
    // Only the two registry kinds, types 6 and 24, have fields missing in this form. For the
    // others the layout is the same with 2-byte integers.
    std::vector<unsigned char> want = layoutbytes(r.shortlayout ? r.shortlayout : r.layout, 1);
    std::unique_ptr<event> e = fresh();
    ASSERT_TRUE(evt::loadall(e.get(), want, 302, 1)) << ts::hex(want);
    // Saved with short integers again; the full form would be longer.
    EXPECT_EQ(ts::hex(evt::saved(e.get(), 1)), ts::hex(want));
}

TEST_P(kindtest, every_truncated_stream_fails)
{
    std::vector<unsigned char> whole = layoutbytes(GetParam().layout, 0);
    // Runs from the empty stream to one that lacks only the last byte. Kinds without fields of
    // their own are cut within the base fields.
    for (size_t n = 0; n < whole.size(); n++) {
        // A new event for each length, so nothing read from a shorter prefix remains.
        std::unique_ptr<event> e = fresh();
        std::vector<unsigned char> part(whole.begin(), whole.begin() + n);
        // The stream is built here because evt::loadall() also returns 0 when bytes are left over.
        // The failure has to come from load() itself.
        ibsmem i(part.data(), (int)part.size());
        i.version = 302;
        EXPECT_FALSE(e->load(&i)) << "prefix of " << n << " bytes";
    }
}

// Test names may hold only letters, digits and underscores and must be unique. Captions contain
// blanks and other signs, while the type id fits and occurs once in the table.
std::string rowname(const testing::TestParamInfo<kindrow>& info)
{
    return "type" + std::to_string(info.param.type);
}

// Runs the five parameterised tests on all 53 rows, 265 tests in all, with names that end in, for
// example, type33.
INSTANTIATE_TEST_SUITE_P(all, kindtest, testing::ValuesIn(kinds), rowname);

}

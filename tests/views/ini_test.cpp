// The INI Entries view and the import of an INI file.
#include "vwhost.h"
#include "evsetini.h"
#include "evpmitem.h"
#include "iniimport.h"

namespace {

// Takes an index into the whole event list. The cast is unchecked, so an INI entry must stand at
// g.
evsetini* entryat(int g)
{
    return static_cast<evsetini*>(thedoc.events.nodeat(g));
}

}

TEST_F(vwfixture, iniimportaddsthekeylinesafterthelastlistedentry)
{
    // "last" is event 2, so the import goes in at 3 and pushes the event of kind 20 behind the new
    // ones.
    script({ newentry("first"), newkind(19), newentry("last"), newkind(20) });
    std::string ini = dir.file("fonts.ini");
    // Nine lines give four entries. Blanks around headers, keys and values are dropped, the line
    // starting with ";" is skipped, a key ahead of any header gets an empty section, and "x=" is
    // an entry with an empty value.
    ASSERT_TRUE(ts::writefile(ini,
        "top=before any header\n"
        "[Fonts]\n"
        "Arial = arial.ttf \n"
        "; Courier=cour.ttf\n"
        "Tahoma=tahoma.ttf\n"
        "[Fonts] more\n"
        "\n"
        "  [Other]  \n"
        "x=\n"));
    select(es(), { 0 });
    ASSERT_TRUE(es().importfile(ini.c_str()));
    EXPECT_EQ(edits.inserts, 1);
    ASSERT_EQ(count(), 8);
    struct { const char* section; const char* key; const char* value; } want[] = {
        { "", "top", "before any header" },
        { "Fonts", "Arial", "arial.ttf" },
        { "Fonts", "Tahoma", "tahoma.ttf" },
        { "Other", "x", "" },
    };
    evsetini defaults;
    for (int i = 0; i < 4; i++) {
        evsetini* e = entryat(3 + i);
        ASSERT_EQ(e->typeid_(), 5);
        EXPECT_EQ(std::string(e->file.text()), ini);
        EXPECT_STREQ(e->section.text(), want[i].section);
        EXPECT_STREQ(e->key.text(), want[i].key);
        EXPECT_STREQ(e->value.text(), want[i].value);
        EXPECT_EQ(e->action, defaults.action);
        EXPECT_EQ(line(es(), 2 + i), want[i].key);
    }
    // Four entries inserted at 3 move it from 3 to 7.
    EXPECT_EQ(at(7)->typeid_(), 20);
    // The selection stays.
    EXPECT_EQ(selected(es()), (std::vector<int>{ 0 }));
}

TEST_F(vwfixture, iniimportoffivethousandentries)
{
    std::string ini = dir.file("big.ini");
    std::string body;
    // Key numbers run on through the sections while values start again in each: k250 is in s2 with
    // the value v50. So the section of entry i is i / 100.
    for (int s = 0; s < 50; s++) {
        body += "[s" + std::to_string(s) + "]\n";
        for (int k = 0; k < 100; k++)
            body += "k" + std::to_string(s * 100 + k) + "=v" + std::to_string(k) + "\n";
    }
    ASSERT_TRUE(ts::writefile(ini, body));
    int empty = count();
    // The view is empty: after the first "Show INI message dialog" event.
    int marker = thedoc.eventindex(0, 37);
    ASSERT_GE(marker, 0);
    ASSERT_TRUE(es().importfile(ini.c_str()));
    ASSERT_EQ(count(), empty + 5000);
    ASSERT_EQ(lines(es()), 5000);
    // Both ends, the middle, and 99 and 100 on either side of the first change of section.
    for (int i : { 0, 1, 99, 100, 2500, 4999 }) {
        evsetini* e = entryat(marker + 1 + i);
        ASSERT_EQ(e->typeid_(), 5);
        EXPECT_EQ(std::string(e->key.text()), "k" + std::to_string(i));
        EXPECT_EQ(std::string(e->section.text()), "s" + std::to_string(i / 100));
        EXPECT_EQ(line(es(), i), "k" + std::to_string(i));
    }
    EXPECT_EQ(vs().list.count(), count());
}

TEST_F(vwfixture, alonglineisoneentrykeptwhole)
{
    std::string ini = dir.file("long.ini");
    std::string value(1500, 'v');
    value += "=tail";
    std::string key(200, 'k');
    std::string section(150, 's');
    ASSERT_TRUE(ts::writefile(ini, "[" + section + "]\n" + key + "=" + value + "\nnext=1\n"));
    int n = 0;
    event** made = importini(ini.c_str(), &n);
    ASSERT_TRUE(made != 0);
    ASSERT_EQ(n, 2);
    evsetini* e = static_cast<evsetini*>(made[0]);
    EXPECT_EQ(std::string(e->section.text()), section);
    EXPECT_EQ(std::string(e->key.text()), key);
    EXPECT_EQ(std::string(e->value.text()), value);
    EXPECT_STREQ(static_cast<evsetini*>(made[1])->key.text(), "next");
    EXPECT_TRUE(made[2] == 0);
    for (int i = 0; i < n; i++)
        delete made[i];
    delete[] made;
}

TEST_F(vwfixture, amissingfileimportsnothing)
{
    int before = count();
    // The failure shows in the result alone: no event is added and no insert reported.
    EXPECT_FALSE(es().importfile(dir.file("none.ini").c_str()));
    EXPECT_EQ(count(), before);
    EXPECT_EQ(edits.inserts, 0);
}

TEST_F(vwfixture, anemptyrequiredfieldkeepstheselection)
{
    script({ newitem("one"), newitem("two"), newentry("k") });
    select(is(), { 0 });
    type(is(), 102, "");
    std::string msg;
    // Must be set up before the selection changes, since that change brings the message.
    expecterror(&msg);
    select(is(), { 1 });
    EXPECT_EQ(msg, "Invalid data");
    EXPECT_EQ(selected(is()), (std::vector<int>{ 0 }));
    EXPECT_EQ(text(is(), 102), "");
    EXPECT_EQ(edits.replaces, 0);
    // The icon index combo offers 0 to 39; a choice is written back.
    EXPECT_EQ(SendMessageA(item(is(), 106), CB_GETCOUNT, 0, 0), 40);
    // With the field filled the same move succeeds. The count of 1 also shows that the refused
    // attempt made no replace.
    type(is(), 102, "One");
    pick(is(), 106, "39");
    select(is(), { 1 });
    EXPECT_EQ(edits.replaces, 1);
    EXPECT_EQ(line(is(), 0), "One");
    EXPECT_EQ(static_cast<evpmitem*>(at(0))->icon, 39);
}

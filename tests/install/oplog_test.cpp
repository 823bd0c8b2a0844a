// The operation log's entries: every type written and read back byte for
// byte, the stream layout checked against a reader of its own, the stored
// state's status, the interface's slots mapped to the entry types, and bad
// stored logs refused.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <string.h>
#include "installr.h"
#include "instfix.h"
#include "memstrm.h"
#include "testsupport.h"

namespace {

// A log with one report through every slot of the interface, in slot order.
void fill(oplist& log)
{
    pmitem item;
    // Clearing the whole record first gives the unused tail of each text field known bytes. The
    // layout test relies on this when it expects 56 zeros after "Item".
    memset(&item, 0, sizeof item);
    item.x = 1;
    item.y = -2;
    // The two bytes of this value differ, so a swapped byte order would show: it is stored as 41
    // 06 00 00. The negative y does the same service for the sign.
    item.hotkey = 0x641;
    item.iconindex = 3;
    item.minimized = 1;
    strcpy(item.name, "Item");
    strcpy(item.cmdline, "c:\\app.exe -a");
    strcpy(item.iconpath, "c:\\app.ico");
    strcpy(item.workdir, "c:\\work");
    keypath k(keypath::hkcu, "Software\\X");
    // The zero at the front and the 0xff at the end show that value data travels by its size and
    // not as a zero-terminated string.
    const unsigned char data[] = { 0, 1, 2, 0xff };
    // The order of these calls fixes the positions that other tests use, such as at(3) for the
    // moved file and at(15) for the deleted item. A call put in the middle would shift them and
    // the expected type list.
    log.dircreated("c:\\d");
    log.dirremoved("c:\\r");
    log.filedeleted("c:\\f.del");
    log.filemoved("c:\\from", "c:\\to");
    log.filecreated("c:\\new");
    log.fileappended("c:\\app", 1234);
    log.attrchanged("c:\\attr", 1, 32);
    log.sectionadded("c:\\a.ini", "Sec");
    log.sectiondeleted("c:\\a.ini", "Gone");
    log.entryinserted("c:\\a.ini", "Sec", "key", 2);
    log.entrydeleted("c:\\a.ini", "Sec", "key", "old value", 1);
    log.entrychanged("c:\\a.ini", "Sec", "key", "was", 0);
    log.groupcreated("Group");
    log.groupdeleted("Old Group");
    log.itemcreated("Group", "Item");
    log.itemdeleted("Group", item);
    log.keycreated(k);
    log.keydeleted(k);
    log.valuecreated(k, "v");
    log.valuechanged(k, "v", REG_BINARY, 4, data);
    log.valuedeleted(k, "w", REG_DWORD, 4, data);
    log.fontadded("c:\\f.ttf");
    // The size 3 leaves out the terminator, so exactly the bytes a, b and c are stored.
    log.userentry(7, 3, "abc");
}

// A reader of the stream form of its own: little-endian ints, strings with a
// length byte (255: a 16-bit length follows).
struct reader {
    // This is a reference and not a copy, so the bytes must outlive the reader.
    const std::vector<unsigned char>& b;
    size_t at = 0;
    explicit reader(const std::vector<unsigned char>& bytes) : b(bytes) {}
    int i32()
    {
        // The top byte is made unsigned before the shift, since moving a byte of 0x80 or more into
        // the sign bit of an int would overflow. The bytes fe ff ff ff give -2. Nothing here tests
        // for the end of the data, so callers must ask for no more than was written.
        int v = (int)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (unsigned)b[at + 3] << 24);
        at += 4;
        return v;
    }
    std::string str()
    {
        size_t n = b[at++];
        // A short string costs one length byte and has no terminator: c:\d is stored as 4 and then
        // four characters. From 255 characters on, the mark 255 comes first and the true length
        // follows, low byte first.
        if (n == 255) {
            n = b[at] | b[at + 1] << 8;
            at += 2;
        }
        std::string s(b.begin() + at, b.begin() + at + n);
        at += n;
        return s;
    }
    // Raw bytes carry no length of their own. The caller knows it from an integer read just before
    // or from the fixed size of a record.
    std::string raw(size_t n)
    {
        std::string s(b.begin() + at, b.begin() + at + n);
        at += n;
        return s;
    }
};

}

TEST(oplog, slots_map_to_their_entry_types)
{
    oplist log;
    fill(log);
    using T = opentry;
    // The list follows the order of the slots, which is not the order of the stored type numbers.
    // The third slot, a deleted file, has type 3 and the fourth, a moved file, has type 2.
    EXPECT_EQ((std::vector<int>{ T::tdircreated, T::tdirremoved, T::tfiledeleted, T::tfilemoved,
                                 T::tfilecreated, T::tfileappended, T::tattrchanged, T::tsectionadded,
                                 T::tsectiondeleted, T::tentryinserted, T::tentrydeleted,
                                 T::tentrychanged, T::tgroupcreated, T::tgroupdeleted,
                                 T::titemcreated, T::titemdeleted, T::tkeycreated, T::tkeydeleted,
                                 T::tvaluecreated, T::tvaluechanged, T::tvaluedeleted, T::tfontadded,
                                 T::tuser }),
              types(log));
    // The static mapping from slot to type must agree with the entries the log really built, for
    // slots 0 to 22. Slot 23 is the first one out of range and gives -1.
    for (int slot = 0; slot < 23; slot++)
        EXPECT_EQ(log.at(slot)->type(), opslottype(slot));
    EXPECT_EQ(-1, opslottype(23));
}

TEST(oplog, every_type_round_trips_byte_exact)
{
    oplist log;
    fill(log);
    obsmem out;
    ASSERT_EQ(1, log.writeto(&out));
    oplist back;
    ibsmem in(out.data(), out.size());
    ASSERT_EQ(1, back.readfrom(&in));
    // The stream holds no entry count, as its first integer is already the type of the first
    // entry. Reading therefore goes on until the data ends, and 23 proves that it stopped neither
    // early nor late.
    ASSERT_EQ(23, back.count());
    obsmem again;
    ASSERT_EQ(1, back.writeto(&again));
    // Comparing hex text makes a mismatch readable in the test output.
    EXPECT_EQ(ts::hex(out.bytes()), ts::hex(again.bytes()));
    for (int i = 0; i < 23; i++) {
        EXPECT_EQ(log.at(i)->type(), back.at(i)->type());
        // Equal bytes could still hide two fields swapped in both reading and writing, so the
        // readable text of each entry is compared as well.
        EXPECT_STREQ(std::string(log.at(i)->details()).c_str(), back.at(i)->details());
    }

    // The layout, read independently.
    reader r(out.bytes());
    EXPECT_EQ(0, r.i32());          // directory created
    EXPECT_EQ(0, r.i32());          // state
    EXPECT_EQ("c:\\d", r.str());
    EXPECT_EQ(1, r.i32());
    r.i32();
    EXPECT_EQ("c:\\r", r.str());
    EXPECT_EQ(3, r.i32());          // file deleted
    r.i32();
    EXPECT_EQ("c:\\f.del", r.str());
    EXPECT_EQ(2, r.i32());          // file moved
    r.i32();
    EXPECT_EQ("c:\\from", r.str());
    EXPECT_EQ("c:\\to", r.str());
    EXPECT_EQ(4, r.i32());
    r.i32();
    r.str();
    EXPECT_EQ(5, r.i32());
    r.i32();
    EXPECT_EQ("c:\\app", r.str());
    EXPECT_EQ(1234, r.i32());
    EXPECT_EQ(6, r.i32());
    r.i32();
    r.str();
    EXPECT_EQ(1, r.i32());
    EXPECT_EQ(32, r.i32());
    EXPECT_EQ(10, r.i32());         // section added
    r.i32();
    EXPECT_EQ("c:\\a.ini", r.str());
    EXPECT_EQ("Sec", r.str());
    EXPECT_EQ(11, r.i32());
    r.i32();
    r.str();
    EXPECT_EQ("Gone", r.str());
    EXPECT_EQ(7, r.i32());          // entry inserted: no value
    r.i32();
    r.str();
    r.str();
    EXPECT_EQ("key", r.str());
    EXPECT_EQ(2, r.i32());
    EXPECT_EQ(8, r.i32());          // entry deleted: the value before the index
    r.i32();
    r.str();
    r.str();
    r.str();
    EXPECT_EQ("old value", r.str());
    EXPECT_EQ(1, r.i32());
    EXPECT_EQ(9, r.i32());
    r.i32();
    r.str();
    r.str();
    r.str();
    EXPECT_EQ("was", r.str());
    EXPECT_EQ(0, r.i32());
    EXPECT_EQ(12, r.i32());
    r.i32();
    EXPECT_EQ("Group", r.str());
    EXPECT_EQ(14, r.i32());
    r.i32();
    EXPECT_EQ("Old Group", r.str());
    EXPECT_EQ(13, r.i32());
    r.i32();
    r.str();
    EXPECT_EQ("Item", r.str());
    EXPECT_EQ(15, r.i32());         // item deleted: the 1112-byte record
    r.i32();
    EXPECT_EQ("Group", r.str());
    // The size is the sum of the fields: five integers (20), the name (60), the command line
    // (512), and the icon path and working directory (260 each) make 1112. The texts therefore
    // start at 20, 80, 592 and 852, the offsets used below.
    std::string rec = r.raw(1112);
    // In order these are x = 1, y = -2, the hotkey 0x641, the icon index 3 and the minimized flag
    // 1, each as four bytes with the low one first.
    const unsigned char ints[] = { 1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 0x41, 6, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0 };
    EXPECT_EQ(std::string((const char*)ints, 20), rec.substr(0, 20));
    EXPECT_EQ(std::string("Item") + std::string(56, '\0'), rec.substr(20, 60));
    EXPECT_EQ("c:\\app.exe -a", rec.substr(80, 13));
    // This is the last byte of the 512-byte command field. It must be zero although the text ended
    // long before it.
    EXPECT_EQ('\0', rec[80 + 511]);
    EXPECT_EQ("c:\\app.ico", rec.substr(592, 10));
    EXPECT_EQ("c:\\work", rec.substr(852, 7));
    EXPECT_EQ(16, r.i32());         // key: path, then root
    r.i32();
    EXPECT_EQ("Software\\X", r.str());
    // The root is stored as a small number, 2 for hkcu, and not as a Windows handle.
    EXPECT_EQ(2, r.i32());
    EXPECT_EQ(17, r.i32());
    r.i32();
    r.str();
    r.i32();
    EXPECT_EQ(18, r.i32());
    r.i32();
    r.str();
    r.i32();
    EXPECT_EQ("v", r.str());
    EXPECT_EQ(19, r.i32());
    r.i32();
    r.str();
    r.i32();
    r.str();
    EXPECT_EQ(REG_BINARY, r.i32());
    EXPECT_EQ(4, r.i32());
    // The length is passed explicitly because the data starts with a zero byte, which would
    // otherwise end the string at once.
    EXPECT_EQ(std::string("\0\1\2\xff", 4), r.raw(4));
    EXPECT_EQ(20, r.i32());
    r.i32();
    r.str();
    r.i32();
    EXPECT_EQ("w", r.str());
    EXPECT_EQ(REG_DWORD, r.i32());
    EXPECT_EQ(4, r.i32());
    r.raw(4);
    EXPECT_EQ(21, r.i32());
    r.i32();
    EXPECT_EQ("c:\\f.ttf", r.str());
    EXPECT_EQ(22, r.i32());
    r.i32();
    EXPECT_EQ(7, r.i32());
    EXPECT_EQ(3, r.i32());
    EXPECT_EQ("abc", r.raw(3));
    // Ending exactly at the size shows that no entry wrote a byte more than the checks above
    // account for.
    EXPECT_EQ(out.bytes().size(), r.at);
}

TEST(oplog, stored_state_gives_the_status)
{
    struct { int type, state, status; bool pending, settled; } cases[] = {
        { opentry::tdircreated, 0, opentry::waiting, true, false },
        { opentry::tdircreated, 1, opentry::settled, false, true },
        { opentry::tdircreated, 2, opentry::settled, false, true },
        { opentry::tfiledeleted, 0, opentry::notundoable, false, false },
        { opentry::tfiledeleted, 1, opentry::notundoable, false, false },
    };
    for (auto& c : cases) {
        obsmem out;
        out.writeint(c.state);
        out.writestr("c:\\x");
        opentry* e = opentry::create(c.type);
        ASSERT_TRUE(e);
        ibsmem in(out.data(), out.size());
        ASSERT_EQ(1, e->readfrom(&in));
        EXPECT_EQ(c.status, e->status) << c.type << " " << c.state;
        EXPECT_EQ(c.pending, (bool)e->selected(1));
        EXPECT_EQ(c.settled, (bool)e->selected(0));
        delete e;
    }
    // A state outside 0..2 is a failed check, and the entry, made as the
    // reader of a stored log makes it, is refused: never selected, never undone.
    for (int state : { 3, 5, -1, INT_MIN, INT_MAX }) {
        ts::clearchecklog();
        obsmem out;
        out.writeint(opentry::tdircreated);
        out.writeint(state);
        out.writestr("c:\\x");
        oplist log;
        ibsmem in(out.data(), out.size());
        EXPECT_EQ(1, log.readfrom(&in)) << state;
        ASSERT_EQ(1, log.count()) << state;
        opentry* e = log.at(0);
        EXPECT_EQ(opentry::notundoable, e->status) << state;
        EXPECT_FALSE(e->selected(1)) << state;
        EXPECT_FALSE(e->selected(0)) << state;
        installr undo;
        undo.quiet = 1;
        EXPECT_EQ(0, log.undoall(undo, 1)) << state;
        EXPECT_EQ(opentry::notundoable, e->status) << state << ": not undone";
        auto lines = ts::checklines();
        ASSERT_EQ(1u, lines.size()) << state;
        EXPECT_NE(std::string::npos, lines[0].find("line 90 in file OPLOG"));
    }
    EXPECT_EQ(nullptr, opentry::create(23));
    EXPECT_EQ(nullptr, opentry::create(-1));
}

TEST(oplog, bad_stored_logs_are_refused)
{
    oplist log;
    fill(log);
    obsmem out;
    ASSERT_EQ(1, log.writeto(&out));
    // Every cut inside an entry fails the read; a cut between entries is a
    // shorter log.
    std::vector<size_t> bounds;
    {
        obsmem one;
        for (int i = 0; i < log.count(); i++) {
            log.at(i)->writeto(&one);
            // An entry's writeto includes its type, so the size of the growing buffer after each
            // one is the offset where that entry ends in the full log. The first ends at 13: type
            // 4, state 4, length byte 1 and four characters.
            bounds.push_back(one.size());
        }
    }
    // Each possible cut is tried except the empty and the complete log. With the first entry
    // ending at 13, a cut at 13 gives a valid log of one entry, while 12 and 14 must fail.
    for (size_t n = 1; n < out.bytes().size(); n++) {
        oplist back;
        ibsmem in(out.data(), (int)n);
        bool boundary = std::find(bounds.begin(), bounds.end(), n) != bounds.end();
        EXPECT_EQ(boundary ? 1 : 0, back.readfrom(&in)) << n;
    }
    // An unknown type, a negative size, a size past the end.
    struct { int type; std::vector<int> ints; } bad[] = {
        { 23, { 0 } },
        { 22, { 0, 1, -1 } },
        { 22, { 0, 1, 1000 } },
    };
    // Only type, state and, for the user entry, subid and size are written before three bytes of
    // data. A size of 1000 therefore reaches far past the end, and -1 must be refused as a length.
    for (auto& b : bad) {
        obsmem s;
        s.writeint(b.type);
        for (int v : b.ints)
            s.writeint(v);
        s.writeraw("xyz", 3);
        oplist back;
        ibsmem in(s.data(), s.size());
        EXPECT_EQ(0, back.readfrom(&in)) << b.type;
    }
    obsmem s;
    s.writeint(opentry::tvaluechanged);
    s.writeint(0);
    keypath k(2, "a");
    s.writeobj(&k);
    s.writestr("v");
    s.writeint(REG_BINARY);
    // This is the largest signed int, with no data after it. The size has to be checked against
    // what is left, and adding it to a position in an int would overflow.
    s.writeint(0x7fffffff);
    oplist back;
    ibsmem in(s.data(), s.size());
    EXPECT_EQ(0, back.readfrom(&in));
}

TEST(oplog, titles_and_details)
{
    oplist log;
    fill(log);
    EXPECT_STREQ("From file:\tc:\\from\r\nTo file:\tc:\\to", log.at(3)->details());
    EXPECT_STREQ("File:\tc:\\app\r\nOffset:\t1234", log.at(5)->details());
    EXPECT_STREQ("File:\tc:\\a.ini\r\nSection:\tSec\r\nEntry:\tkey\r\nSeq #:\t2", log.at(9)->details());
    // The text shows the index before the value, although the stream stores the value first. An
    // inserted entry has no value line.
    EXPECT_STREQ("File:\tc:\\a.ini\r\nSection:\tSec\r\nEntry:\tkey\r\nSeq #:\t1\r\nValue:\told value",
                 log.at(10)->details());
    EXPECT_STREQ("File:\tc:\\a.ini\r\nSection:\tGone", log.at(8)->details());
    EXPECT_STREQ("Group:\tOld Group", log.at(13)->details());
    EXPECT_STREQ("Group:\tGroup\r\nItem:\tItem", log.at(14)->details());
    // The item text separates label and value with two tabs and ends with a line break. The other
    // texts checked here use one tab and no final break.
    EXPECT_STREQ("Group:\t\tGroup\r\nItem:\t\tItem\r\nCommand:\t\tc:\\app.exe -a\r\nIcon:\t\tc:\\app.ico\r\n"
                 "Icon index:\t\t3\r\nDefault dir:\t\tc:\\work\r\n",
                 log.at(15)->details());
    EXPECT_STREQ("Add reg key field HKCU\\Software\\X - v", log.at(18)->title());
    EXPECT_STREQ("Set reg key field HKCU\\Software\\X - v", log.at(19)->title());
    EXPECT_STREQ("Delete reg key field HKCU\\Software\\X - w", log.at(20)->title());
    // The details spell out the root name in full, while the title of the same entry shortens it
    // to HKCU.
    EXPECT_STREQ("Key path:\tHKEY_CURRENT_USER\\Software\\X\r\nField:\tw", log.at(20)->details());
    EXPECT_STREQ("User log with subid = 7", log.at(22)->title());
    EXPECT_STREQ("Subid:\t7", log.at(22)->details());
}

/*
 * Creates, stores, reloads and describes the entries of the operation log, and keeps them in a
 * growing list. The engine's reports arrive as calls on the list, which makes an entry by slot
 * number, fills it with what an undo needs and appends it. Saving writes type code, state and the
 * entry's own fields; loading creates the object from the code and lets it read the rest, so the
 * write and read of a class must keep one field order. Titles and details share a static buffer,
 * so use or copy one text before asking for another.
 */
#include "opentries.h"
#include "check.h"

#include <new>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

static char textbuf[2048];

const char* opformat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // A text is cut at 2047 characters and still ends with a zero, so a long path or INI value is
    // merely shortened. A negative result is a formatting error and gives an empty text.
    int n = vsnprintf(textbuf, sizeof textbuf, format, ap);
    va_end(ap);
    if (n < 0)
        textbuf[0] = 0;
    return textbuf;
}

// ---- The base

opentry* opentry::create(int type)
{
    // A new kind of entry needs a case here, or loading a log that holds one stops at it. Null
    // also comes back when memory runs out.
    switch (type) {
    case tdircreated: return new (std::nothrow) opdircreated;
    case tdirremoved: return new (std::nothrow) opdirremoved;
    case tfilemoved: return new (std::nothrow) opfilemoved;
    case tfiledeleted: return new (std::nothrow) opfiledeleted;
    case tfilecreated: return new (std::nothrow) opfilecreated;
    case tfileappended: return new (std::nothrow) opfileappended;
    case tattrchanged: return new (std::nothrow) opattrchanged;
    case tentryinserted: return new (std::nothrow) opentryinserted;
    case tentrydeleted: return new (std::nothrow) opentrydeleted;
    case tentrychanged: return new (std::nothrow) opentrychanged;
    case tsectionadded: return new (std::nothrow) opsectionadded;
    case tsectiondeleted: return new (std::nothrow) opsectiondeleted;
    case tgroupcreated: return new (std::nothrow) opgroupcreated;
    case titemcreated: return new (std::nothrow) opitemcreated;
    case tgroupdeleted: return new (std::nothrow) opgroupdeleted;
    case titemdeleted: return new (std::nothrow) opitemdeleted;
    case tkeycreated: return new (std::nothrow) opkeycreated;
    case tkeydeleted: return new (std::nothrow) opkeydeleted;
    case tvaluecreated: return new (std::nothrow) opvaluecreated;
    case tvaluechanged: return new (std::nothrow) opvaluechanged;
    case tvaluedeleted: return new (std::nothrow) opvaluedeleted;
    case tfontadded: return new (std::nothrow) opfontadded;
    case tuser: return new (std::nothrow) opuser;
    }
    return 0;
}

int opentry::writeto(obstrm* s)
{
    // The type code goes first because oplist::readfrom needs it to create the object;
    // opentry::readfrom then starts at state. status is not stored but worked out again on
    // reading.
    return s->writeint(type()) && s->writeint(state) && write(s);
}

int opentry::readfrom(ibstrm* s)
{
    if (!s->readint(&state) || !read(s))
        return 0;
    // A stored state outside 0..2 is a damaged entry: it is kept in the list
    // but never selected for an undo.
    if (state < 0 || state > 2) {
        // read() has already taken the entry's fields, so the stream stands at the next entry and
        // returning 1 lets the load go on. An entry with state 3 can thus still be listed.
        check("OPLOG", 90, 0);
        status = notundoable;
        return 1;
    }
    status = state == 0 ? waiting : settled;
    if (!undoable())
        status = notundoable;
    return 1;
}

int opentry::undoit(installr& engine)
{
    // Either result moves status away from waiting and settled, so a later pass neither repeats an
    // undo that worked nor retries one that failed.
    int ok = undo(engine);
    status = ok ? undone : undofailed;
    return ok;
}

int opentry::selected(int pending) const
{
    // status starts at 0, which is waiting, so a freshly reported entry can be undone without
    // being stored first. Undone, failed and not undoable entries match neither choice.
    return pending ? status == waiting : status == settled;
}

const char* opentry::title() const { return opformat("Log entry of type %d", type()); }
const char* opentry::details() const { return opformat("Type:\t%d", type()); }

// ---- Blocks

int opblock::set(const void* p, int n)
{
    if (n < 0)
        return 0;
    // An empty block still gets one byte, so data is not null after a successful set, and p is not
    // touched when n is 0. The old bytes are freed after the copy, so running out of memory leaves
    // the block as it was.
    unsigned char* b = new (std::nothrow) unsigned char[n ? n : 1];
    if (!b)
        return 0;
    if (n)
        memcpy(b, p, n);
    delete[] data;
    data = b;
    size = n;
    return 1;
}

int opblock::write(obstrm* s) const
{
    return s->writeint(size) && (size == 0 || s->writeraw(data, size));
}

int opblock::read(ibstrm* s)
{
    int n = 0;
    if (!s->readint(&n) || n < 0)
        return 0;
    // The length is checked before anything is allocated: a length of 5000 with 40 bytes left is
    // refused here. A negative left means the stream cannot tell, and then readraw has to notice
    // the shortage.
    int64_t left = s->remaining();
    if (left >= 0 && n > left)
        return 0;
    unsigned char* b = new (std::nothrow) unsigned char[n ? n : 1];
    if (!b)
        return 0;
    if (n && !s->readraw(b, n)) {
        delete[] b;
        return 0;
    }
    delete[] data;
    data = b;
    size = n;
    return 1;
}

// ---- Stream forms that need more than a line

int opinientry::write(obstrm* s)
{
    // The value is in the stream just for classes whose hasvalue() is true, and read asks the same
    // question at the same place. If the answers differed, index would be read from the wrong
    // bytes.
    return s->writedstr(file) && s->writedstr(section) && s->writedstr(key) &&
           (!hasvalue() || s->writedstr(value)) && s->writeint(index);
}

int opinientry::read(ibstrm* s)
{
    return s->readdstr(&file) && s->readdstr(&section) && s->readdstr(&key) &&
           (!hasvalue() || s->readdstr(&value)) && s->readint(&index);
}

opitemdeleted::opitemdeleted() { memset(&item, 0, sizeof item); }

static void putfield(unsigned char* p, const char* text, int size)
{
    // Copies no terminator, so the caller must zero the field first; its last byte then stays
    // zero. In a field of 8 bytes, a text of 10 letters is stored as 7 letters and a zero.
    memcpy(p, text, strnlen(text, size - 1));
}

// x, y, hotkey, icon index, minimized as 32-bit little-endian, then the four
// texts in their fixed fields: 1112 bytes.
int opitemdeleted::write(obstrm* s)
{
    if (!s->writedstr(group))
        return 0;
    // The size comes from the struct but the bytes are laid out by hand, so a change to pmitem
    // changes the stored format. Clearing the array ends the texts and keeps stray stack bytes out
    // of the log.
    unsigned char b[sizeof(pmitem)];
    memset(b, 0, sizeof b);
    int ints[5] = { item.x, item.y, item.hotkey, item.iconindex, item.minimized };
    // Lowest byte first on any machine: 300 is 0x12C and is stored as 2C 01 00 00. The cast to
    // unsigned gives negative numbers a defined pattern, so -1 becomes FF FF FF FF.
    for (int i = 0; i < 5; i++)
        for (int k = 0; k < 4; k++)
            b[i * 4 + k] = (unsigned char)((unsigned)ints[i] >> (8 * k));
    unsigned char* p = b + 20;
    putfield(p, item.name, sizeof item.name);
    p += sizeof item.name;
    putfield(p, item.cmdline, sizeof item.cmdline);
    p += sizeof item.cmdline;
    putfield(p, item.iconpath, sizeof item.iconpath);
    p += sizeof item.iconpath;
    putfield(p, item.workdir, sizeof item.workdir);
    return s->writeraw(b, sizeof b);
}

int opitemdeleted::read(ibstrm* s)
{
    unsigned char b[sizeof(pmitem)];
    if (!s->readdstr(&group) || !s->readraw(b, sizeof b))
        return 0;
    int ints[5];
    // Reverses the packing: 2C 01 00 00 gives 0x2C + 0x100 = 300. The bytes are widened to
    // unsigned first, because 0x80 shifted left by 24 does not fit a signed int.
    for (int i = 0; i < 5; i++)
        ints[i] = (int)((unsigned)b[i * 4] | (unsigned)b[i * 4 + 1] << 8 |
                        (unsigned)b[i * 4 + 2] << 16 | (unsigned)b[i * 4 + 3] << 24);
    item.x = ints[0];
    item.y = ints[1];
    item.hotkey = ints[2];
    item.iconindex = ints[3];
    item.minimized = ints[4];
    const unsigned char* p = b + 20;
    // Each text ends inside its field, whatever the file holds.
    memcpy(item.name, p, sizeof item.name);
    item.name[sizeof item.name - 1] = 0;
    p += sizeof item.name;
    memcpy(item.cmdline, p, sizeof item.cmdline);
    item.cmdline[sizeof item.cmdline - 1] = 0;
    p += sizeof item.cmdline;
    memcpy(item.iconpath, p, sizeof item.iconpath);
    item.iconpath[sizeof item.iconpath - 1] = 0;
    p += sizeof item.iconpath;
    memcpy(item.workdir, p, sizeof item.workdir);
    item.workdir[sizeof item.workdir - 1] = 0;
    return 1;
}

int opoldvalue::write(obstrm* s)
{
    return s->writeobj(&key) && s->writedstr(name) && s->writeint(oldtype) && old.write(s);
}

int opoldvalue::read(ibstrm* s)
{
    return s->readobj(&key) && s->readdstr(&name) && s->readint(&oldtype) && old.read(s);
}

// ---- Titles and details

const char* oppathentry::details() const { return opformat("Path:\t%s", path.text()); }
const char* opdircreated::title() const { return opformat("Create directory %s", path.text()); }
const char* opdirremoved::title() const { return opformat("Remove directory %s", path.text()); }
const char* opfilemoved::title() const { return opformat("Move file %s", from.text()); }
const char* opfilemoved::details() const
{
    return opformat("From file:\t%s\r\nTo file:\t%s", from.text(), to.text());
}
const char* opfiledeleted::title() const { return opformat("Delete file %s", path.text()); }
const char* opfilecreated::title() const { return opformat("Create file %s", path.text()); }
const char* opfileappended::title() const { return opformat("Append to file %s", path.text()); }
const char* opfileappended::details() const
{
    // A length of 2 GB or more sits in the int as a negative number. Going through unsigned shows
    // -2147483648 as 2147483648, even where long has 64 bits.
    return opformat("File:\t%s\r\nOffset:\t%lu", path.text(), (unsigned long)(unsigned)oldlength);
}
const char* opattrchanged::title() const { return opformat("Set attributes of %s", path.text()); }
const char* opattrchanged::details() const
{
    return opformat("File:\t%s\r\nOld attributes:\t%#x\r\nNew attributes:\t%#x", path.text(),
                    oldattr, newattr);
}
const char* opinientry::details() const
{
    if (!hasvalue())
        return opformat("File:\t%s\r\nSection:\t%s\r\nEntry:\t%s\r\nSeq #:\t%d", file.text(),
                        section.text(), key.text(), index);
    return opformat("File:\t%s\r\nSection:\t%s\r\nEntry:\t%s\r\nSeq #:\t%d\r\nValue:\t%s",
                    file.text(), section.text(), key.text(), index, value.text());
}
const char* opentryinserted::title() const { return opformat("Add INI entry %s", key.text()); }
const char* opentrydeleted::title() const { return opformat("Delete INI entry %s", key.text()); }
const char* opentrychanged::title() const { return opformat("Set INI entry %s", key.text()); }
const char* opsection::details() const
{
    return opformat("File:\t%s\r\nSection:\t%s", file.text(), section.text());
}
const char* opsectionadded::title() const { return opformat("Add INI section %s", section.text()); }
const char* opsectiondeleted::title() const { return opformat("Delete INI section %s", section.text()); }
const char* opgroup::details() const { return opformat("Group:\t%s", group.text()); }
const char* opgroupcreated::title() const { return opformat("Create program group %s", group.text()); }
const char* opgroupdeleted::title() const { return opformat("Delete program group %s", group.text()); }
const char* opitemcreated::title() const { return opformat("Create program item %s", name.text()); }
const char* opitemcreated::details() const
{
    return opformat("Group:\t%s\r\nItem:\t%s", group.text(), name.text());
}
const char* opitemdeleted::title() const { return opformat("Delete program item %s", item.name); }
const char* opitemdeleted::details() const
{
    return opformat("Group:\t\t%s\r\nItem:\t\t%s\r\nCommand:\t\t%s\r\nIcon:\t\t%s\r\nIcon index:\t\t%d"
                    "\r\nDefault dir:\t\t%s\r\n",
                    group.text(), item.name, item.cmdline, item.iconpath, item.iconindex, item.workdir);
}
const char* opkey::details() const
{
    // The key name needs its own buffer, because opformat writes into the shared one while it
    // reads its arguments.
    char name[600];
    key.longname(name, sizeof name);
    return opformat("Key path:\t%s", name);
}
const char* opkeycreated::title() const
{
    char name[600];
    key.shortname(name, sizeof name);
    return opformat("Create reg key %s", name);
}
const char* opkeydeleted::title() const
{
    char name[600];
    key.shortname(name, sizeof name);
    return opformat("Delete reg key %s", name);
}
static const char* valuetitle(const char* format, const keypath& key, const dstring& name)
{
    char s[600];
    key.shortname(s, sizeof s);
    return opformat(format, s, name.text());
}
const char* opvaluecreated::title() const { return valuetitle("Add reg key field %s - %s", key, name); }
const char* opvaluechanged::title() const { return valuetitle("Set reg key field %s - %s", key, name); }
const char* opvaluedeleted::title() const { return valuetitle("Delete reg key field %s - %s", key, name); }
const char* opvaluecreated::details() const
{
    char s[600];
    key.longname(s, sizeof s);
    return opformat("Key path:\t%s\r\nField:\t%s", s, name.text());
}
const char* opfontadded::title() const { return opformat("Add font %s", path.text()); }
const char* opuser::title() const { return opformat("User log with subid = %d", subid); }
const char* opuser::details() const { return opformat("Subid:\t%d", subid); }

// ---- The collecting log

// Slot of the log interface -> type code of the entry that records it.
static const int slottypes[opentry::ntypes] = {
    opentry::tdircreated,       // 0 dircreated
    opentry::tdirremoved,       // 1 dirremoved
    opentry::tfiledeleted,      // 2 filedeleted
    opentry::tfilemoved,        // 3 filemoved
    opentry::tfilecreated,      // 4 filecreated
    opentry::tfileappended,     // 5 fileappended
    opentry::tattrchanged,      // 6 attrchanged
    opentry::tsectionadded,     // 7 sectionadded
    opentry::tsectiondeleted,   // 8 sectiondeleted
    opentry::tentryinserted,    // 9 entryinserted
    opentry::tentrydeleted,     // 10 entrydeleted
    opentry::tentrychanged,     // 11 entrychanged
    opentry::tgroupcreated,     // 12 groupcreated
    opentry::tgroupdeleted,     // 13 groupdeleted
    opentry::titemcreated,      // 14 itemcreated
    opentry::titemdeleted,      // 15 itemdeleted
    opentry::tkeycreated,       // 16 keycreated
    opentry::tkeydeleted,       // 17 keydeleted
    opentry::tvaluecreated,     // 18 valuecreated
    opentry::tvaluechanged,     // 19 valuechanged
    opentry::tvaluedeleted,     // 20 valuedeleted
    opentry::tfontadded,        // 21 fontadded
    opentry::tuser,             // 22 userentry
};

int opslottype(int slot)
{
    // Slot numbers and stored codes differ in places: slot 2, filedeleted, gives code 3, while
    // slot 3, filemoved, gives code 2. The -1 for a bad slot makes create return null.
    return slot >= 0 && slot < opentry::ntypes ? slottypes[slot] : -1;
}

oplist::~oplist() { clear(); }

void oplist::clear()
{
    // The list owns its entries, so pointers obtained from at() are dead after this. The list
    // itself can be filled again.
    for (int i = 0; i < n; i++)
        delete items[i];
    delete[] items;
    items = 0;
    n = cap = 0;
}

int oplist::add(opentry* e)
{
    if (!e)
        return 0;
    // The capacity grows 16, 32, 64 and so on. If the larger array cannot be had, the existing
    // list stays usable and e is deleted, as the caller has given it up.
    if (n == cap) {
        int c = cap ? cap * 2 : 16;
        opentry** bigger = new (std::nothrow) opentry*[c];
        if (!bigger) {
            delete e;
            return 0;
        }
        for (int i = 0; i < n; i++)
            bigger[i] = items[i];
        delete[] items;
        items = bigger;
        cap = c;
    }
    items[n++] = e;
    return 1;
}

int oplist::writeto(obstrm* s)
{
    // No count or end mark is written, so the list must be the last thing in its stream: readfrom
    // goes on until the stream ends.
    for (int i = 0; i < n; i++)
        if (!items[i]->writeto(s))
            return 0;
    return 1;
}

int oplist::readfrom(ibstrm* s)
{
    for (;;) {
        int type = 0;
        // Zero left is a clean end between two entries. With a positive number another entry must
        // follow, so a type that cannot be read is an error. With a negative number the size is
        // unknown, and a failed read is the normal end if eof() agrees.
        int64_t left = s->remaining();
        if (left == 0)
            return 1;
        // A stream that cannot tell what remains ends at a type that is not there.
        if (!s->readint(&type))
            return left < 0 && s->eof();
        // The stream holds no entry length, so an unknown type cannot be skipped and ends the
        // load. Entries read before it stay in the list although 0 is returned.
        opentry* e = opentry::create(type);
        if (!e)
            return 0;
        if (!e->readfrom(s)) {
            delete e;
            return 0;
        }
        if (!add(e))
            return 0;
    }
}

int oplist::undoall(installr& engine, int pending)
{
    int failed = 0;
    // Later changes can rest on earlier ones: a file created in a new directory has to go before
    // the directory does. A failure is counted and the loop goes on, so one refused question does
    // not stop the rest.
    for (int i = n - 1; i >= 0; i--)
        if (items[i]->selected(pending) && !items[i]->undoit(engine))
            failed++;
    return failed;
}

// Each report becomes the entry of its slot's type.
template <class T> static T* make(int slot)
{
    // The cast is not checked at run time: T must be the class create returns for this slot's
    // code, or a base of it. Slot 7 yields an opsectionadded, which its caller handles as an
    // opsection. A null stays null.
    opentry* e = opentry::create(slottypes[slot]);
    return static_cast<T*>(e);
}

void oplist::dircreated(const char* path)
{
    // When make fails, e is null, add ignores it and the change gets no entry. The other reports
    // below follow the same pattern.
    auto e = make<opdircreated>(0);
    if (e)
        e->path.set(path);
    add(e);
}
void oplist::dirremoved(const char* path)
{
    auto e = make<opdirremoved>(1);
    if (e)
        e->path.set(path);
    add(e);
}
void oplist::filedeleted(const char* path)
{
    auto e = make<opfiledeleted>(2);
    if (e)
        e->path.set(path);
    add(e);
}
void oplist::filemoved(const char* from, const char* to)
{
    auto e = make<opfilemoved>(3);
    if (e) {
        e->from.set(from);
        e->to.set(to);
    }
    add(e);
}
void oplist::filecreated(const char* path)
{
    auto e = make<opfilecreated>(4);
    if (e)
        e->path.set(path);
    add(e);
}
void oplist::fileappended(const char* path, int oldlength)
{
    auto e = make<opfileappended>(5);
    if (e) {
        e->path.set(path);
        e->oldlength = oldlength;
    }
    add(e);
}
void oplist::attrchanged(const char* path, int oldattr, int newattr)
{
    auto e = make<opattrchanged>(6);
    if (e) {
        e->path.set(path);
        // The undo needs just oldattr; newattr is there for the details text.
        e->oldattr = oldattr;
        e->newattr = newattr;
    }
    add(e);
}
void oplist::sectionadded(const char* file, const char* section)
{
    // Added and deleted sections are filled through their common base, so the slot number alone
    // decides which undo will run.
    auto e = make<opsection>(7);
    if (e) {
        e->file.set(file);
        e->section.set(section);
    }
    add(e);
}
void oplist::sectiondeleted(const char* file, const char* section)
{
    auto e = make<opsection>(8);
    if (e) {
        e->file.set(file);
        e->section.set(section);
    }
    add(e);
}
static void setini(opinientry* e, const char* file, const char* section, const char* key,
                   const char* value, int index)
{
    // The null test sits here for all three INI reports, whereas setold expects its callers to
    // have made it.
    if (!e)
        return;
    e->file.set(file);
    e->section.set(section);
    e->key.set(key);
    e->value.set(value);
    e->index = index;
}
void oplist::entryinserted(const char* file, const char* section, const char* key, int index)
{
    auto e = make<opinientry>(9);
    // Undoing an insertion deletes the entry and needs no value, hence the null. The two reports
    // below pass the old value, because their undo writes it back.
    setini(e, file, section, key, 0, index);
    add(e);
}
void oplist::entrydeleted(const char* file, const char* section, const char* key,
                          const char* oldvalue, int index)
{
    auto e = make<opinientry>(10);
    setini(e, file, section, key, oldvalue, index);
    add(e);
}
void oplist::entrychanged(const char* file, const char* section, const char* key,
                          const char* oldvalue, int index)
{
    auto e = make<opinientry>(11);
    setini(e, file, section, key, oldvalue, index);
    add(e);
}
void oplist::groupcreated(const char* group)
{
    auto e = make<opgroup>(12);
    if (e)
        e->group.set(group);
    add(e);
}
void oplist::groupdeleted(const char* group)
{
    auto e = make<opgroup>(13);
    if (e)
        e->group.set(group);
    add(e);
}
void oplist::itemcreated(const char* group, const char* item)
{
    auto e = make<opitemcreated>(14);
    if (e) {
        e->group.set(group);
        e->name.set(item);
    }
    add(e);
}
void oplist::itemdeleted(const char* group, const pmitem& item)
{
    auto e = make<opitemdeleted>(15);
    if (e) {
        e->group.set(group);
        e->item = item;
    }
    add(e);
}
void oplist::keycreated(const keypath& key)
{
    auto e = make<opkey>(16);
    if (e)
        e->key = key;
    add(e);
}
void oplist::keydeleted(const keypath& key)
{
    auto e = make<opkey>(17);
    if (e)
        e->key = key;
    add(e);
}
void oplist::valuecreated(const keypath& key, const char* name)
{
    auto e = make<opvaluecreated>(18);
    if (e) {
        e->key = key;
        e->name.set(name);
    }
    add(e);
}
static void setold(opoldvalue* e, const keypath& key, const char* name, int type, int size,
                   const void* data)
{
    // e must not be null. The old bytes are copied into the entry's block, so the entry does not
    // depend on the caller's buffer afterwards.
    e->key = key;
    e->name.set(name);
    e->oldtype = type;
    e->old.set(data, size);
}
void oplist::valuechanged(const keypath& key, const char* name, int oldtype, int oldsize,
                          const void* olddata)
{
    // Changed and deleted values share opoldvalue, since both are undone by setting the old type
    // and data again.
    auto e = make<opoldvalue>(19);
    if (e)
        setold(e, key, name, oldtype, oldsize, olddata);
    add(e);
}
void oplist::valuedeleted(const keypath& key, const char* name, int oldtype, int oldsize,
                          const void* olddata)
{
    auto e = make<opoldvalue>(20);
    if (e)
        setold(e, key, name, oldtype, oldsize, olddata);
    add(e);
}
void oplist::fontadded(const char* path)
{
    auto e = make<opfontadded>(21);
    if (e)
        e->path.set(path);
    add(e);
}
void oplist::userentry(int subid, int size, const void* data)
{
    auto e = make<opuser>(22);
    if (e) {
        e->subid = subid;
        e->block.set(data, size);
    }
    add(e);
}

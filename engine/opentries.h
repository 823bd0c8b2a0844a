// The 23 entry classes of the operation log, by type code.
#pragma once

#include "opentry.h"

// A raw block of data that the entry owns (registry data, user data).
class opblock {
public:
    opblock() {}
    ~opblock() { delete[] data; }
    // Copies n bytes in and drops the former block. Returns 0 for a negative size or no memory,
    // and the former block then stays.
    int set(const void* p, int n);
    int write(obstrm* s) const;         // size, then the bytes
    int read(ibstrm* s);                // the size is checked against what remains
    // Must come from new[], as the destructor uses delete[]. It is null until the first successful
    // set or read.
    unsigned char* data = 0;
    int size = 0;
private:
    // A copy would share data, and both destructors would free it.
    opblock(const opblock&) = delete;
    opblock& operator=(const opblock&) = delete;
};

// Base for entries whose main field is one path. A class that needs no more inherits the stream
// form and details; one with more fields overrides write and read together, so that both keep the
// same order.
class oppathentry : public opentry {
public:
    int write(obstrm* s) override { return s->writedstr(path); }
    int read(ibstrm* s) override { return s->readdstr(&path); }
    const char* details() const override;
    dstring path;
};

class opdircreated : public oppathentry {
public:
    int type() const override { return tdircreated; }
    int undo(installr& e) override;
    const char* title() const override;
};

class opdirremoved : public oppathentry {
public:
    int type() const override { return tdirremoved; }
    int undo(installr& e) override;
    const char* title() const override;
};

// Holds both ends of the move, since neither can be worked out from the other. from goes first in
// the stream and in the title.
class opfilemoved : public opentry {
public:
    int type() const override { return tfilemoved; }
    int write(obstrm* s) override { return s->writedstr(from) && s->writedstr(to); }
    int read(ibstrm* s) override { return s->readdstr(&from) && s->readdstr(&to); }
    int undo(installr& e) override;
    const char* title() const override;
    const char* details() const override;
    dstring from, to;
};

// Records the deletion without a way back, as the file's contents are not kept. Because undoable
// gives 0, readfrom marks the entry notundoable and undoall passes over it.
class opfiledeleted : public oppathentry {
public:
    int type() const override { return tfiledeleted; }
    int undo(installr&) override { return 0; }
    int undoable() const override { return 0; }
    const char* title() const override;
};

class opfilecreated : public oppathentry {
public:
    int type() const override { return tfilecreated; }
    int undo(installr& e) override;
    const char* title() const override;
};

// Adds the length from before the append, which marks where the old contents end.
class opfileappended : public oppathentry {
public:
    int type() const override { return tfileappended; }
    int write(obstrm* s) override { return s->writedstr(path) && s->writeint(oldlength); }
    int read(ibstrm* s) override { return s->readdstr(&path) && s->readint(&oldlength); }
    int undo(installr& e) override;
    const char* title() const override;
    const char* details() const override;
    int oldlength = 0;
};

// Stores the attributes from both before and after the change, old first.
class opattrchanged : public oppathentry {
public:
    int type() const override { return tattrchanged; }
    int write(obstrm* s) override
    {
        return s->writedstr(path) && s->writeint(oldattr) && s->writeint(newattr);
    }
    int read(ibstrm* s) override
    {
        return s->readdstr(&path) && s->readint(&oldattr) && s->readint(&newattr);
    }
    int undo(installr& e) override;
    const char* title() const override;
    const char* details() const override;
    int oldattr = 0, newattr = 0;
};

// INI entries: file, section, key, [value,] index.
class opinientry : public opentry {
public:
    int write(obstrm* s) override;
    int read(ibstrm* s) override;
    const char* details() const override;
    // Tells whether the value is part of the stream form. write and read both ask it, so the
    // answer must depend on the class alone and not on what the entry holds; otherwise the reader
    // would lose its place.
    virtual int hasvalue() const { return 1; }
    dstring file, section, key, value;
    int index = 0;
};

// A new entry has no former value, so the value is left out of the stream: file, section, key,
// index.
class opentryinserted : public opinientry {
public:
    int type() const override { return tentryinserted; }
    int hasvalue() const override { return 0; }
    int undo(installr& e) override;
    const char* title() const override;
};

// value holds the text the entry had before it was deleted.
class opentrydeleted : public opinientry {
public:
    int type() const override { return tentrydeleted; }
    int undo(installr& e) override;
    const char* title() const override;
};

// value holds the text from before the change, not the new one.
class opentrychanged : public opinientry {
public:
    int type() const override { return tentrychanged; }
    int undo(installr& e) override;
    const char* title() const override;
};

// Fields, stream form and details shared by the two section entries. It has no type or undo of its
// own, so the derived classes supply them.
class opsection : public opentry {
public:
    int write(obstrm* s) override { return s->writedstr(file) && s->writedstr(section); }
    int read(ibstrm* s) override { return s->readdstr(&file) && s->readdstr(&section); }
    const char* details() const override;
    dstring file, section;
};

class opsectionadded : public opsection {
public:
    int type() const override { return tsectionadded; }
    int undo(installr& e) override;
    const char* title() const override;
};

class opsectiondeleted : public opsection {
public:
    int type() const override { return tsectiondeleted; }
    int undo(installr& e) override;
    const char* title() const override;
};

// Base for entries that name a program group; the item entries build on it and store further
// fields after the group.
class opgroup : public opentry {
public:
    int write(obstrm* s) override { return s->writedstr(group); }
    int read(ibstrm* s) override { return s->readdstr(&group); }
    const char* details() const override;
    dstring group;
};

class opgroupcreated : public opgroup {
public:
    int type() const override { return tgroupcreated; }
    int undo(installr& e) override;
    const char* title() const override;
};

class opgroupdeleted : public opgroup {
public:
    int type() const override { return tgroupdeleted; }
    int undo(installr& e) override;
    const char* title() const override;
};

// The group and the item's name are enough to identify a created item, so the rest of its
// description is not stored.
class opitemcreated : public opgroup {
public:
    int type() const override { return titemcreated; }
    int write(obstrm* s) override { return s->writedstr(group) && s->writedstr(name); }
    int read(ibstrm* s) override { return s->readdstr(&group) && s->readdstr(&name); }
    int undo(installr& e) override;
    const char* title() const override;
    const char* details() const override;
    dstring name;
};

// Keeps the whole item, not just its name, because the description is no longer in the group once
// the item is deleted.
class opitemdeleted : public opgroup {
public:
    opitemdeleted();
    int type() const override { return titemdeleted; }
    int write(obstrm* s) override;
    int read(ibstrm* s) override;
    int undo(installr& e) override;
    const char* title() const override;
    const char* details() const override;
    pmitem item;
};

// Base for the registry entries. The key is streamed as an object through writeobj and readobj,
// and the value entries write their own fields after it.
class opkey : public opentry {
public:
    int write(obstrm* s) override { return s->writeobj(&key); }
    int read(ibstrm* s) override { return s->readobj(&key); }
    const char* details() const override;
    keypath key;
};

class opkeycreated : public opkey {
public:
    int type() const override { return tkeycreated; }
    int undo(installr& e) override;
    const char* title() const override;
};

class opkeydeleted : public opkey {
public:
    int type() const override { return tkeydeleted; }
    int undo(installr& e) override;
    const char* title() const override;
};

// Keeps only the key and the value's name, since a created value had no earlier data.
class opvaluecreated : public opkey {
public:
    int type() const override { return tvaluecreated; }
    int write(obstrm* s) override { return s->writeobj(&key) && s->writedstr(name); }
    int read(ibstrm* s) override { return s->readobj(&key) && s->readdstr(&name); }
    int undo(installr& e) override;
    const char* title() const override;
    const char* details() const override;
    dstring name;
};

// A value's old type and data (changed or deleted).
class opoldvalue : public opvaluecreated {
public:
    // Replaces the stream form of opvaluecreated with a longer one, and undo with it, while key,
    // name and details are inherited. So is type, which a derived class must override: under the
    // inherited code the entry would be read back in the shorter form.
    int write(obstrm* s) override;
    int read(ibstrm* s) override;
    int undo(installr& e) override;
    // Registry type of the old data, kept beside it because the bytes alone do not tell it.
    int oldtype = 0;
    opblock old;
};

// Differs from opvaluedeleted in type code and title only; both share the stream form and undo of
// opoldvalue.
class opvaluechanged : public opoldvalue {
public:
    int type() const override { return tvaluechanged; }
    const char* title() const override;
};

class opvaluedeleted : public opoldvalue {
public:
    int type() const override { return tvaluedeleted; }
    const char* title() const override;
};

class opfontadded : public oppathentry {
public:
    int type() const override { return tfontadded; }
    int undo(installr& e) override;
    const char* title() const override;
};

// Carries a caller's own data through the log. Its undo changes nothing and reports success, so it
// adds nothing to the failures that undoall counts.
class opuser : public opentry {
public:
    int type() const override { return tuser; }
    int write(obstrm* s) override { return s->writeint(subid) && block.write(s); }
    int read(ibstrm* s) override { return s->readint(&subid) && block.read(s); }
    int undo(installr&) override { return 1; }
    const char* title() const override;
    const char* details() const override;
    int subid = 0;
    opblock block;
};

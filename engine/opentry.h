// The persistent entries of the operation log: one class per kind of change,
// each writing itself to and reading itself from a binary field stream,
// undoing its change through an install engine (asking where the undo would
// remove more than was installed) and describing itself.
#pragma once

#include "bstrm.h"
#include "dstring.h"
#include "keypath.h"
#include "pmdde.h"

class installr;

class opentry {
public:
    // Type codes as stored; they are not the log interface's slot numbers.
    enum {
        tdircreated = 0, tdirremoved = 1, tfilemoved = 2, tfiledeleted = 3, tfilecreated = 4,
        tfileappended = 5, tattrchanged = 6, tentryinserted = 7, tentrydeleted = 8,
        tentrychanged = 9, tsectionadded = 10, tsectiondeleted = 11, tgroupcreated = 12,
        titemcreated = 13, tgroupdeleted = 14, titemdeleted = 15, tkeycreated = 16,
        tkeydeleted = 17, tvaluecreated = 18, tvaluechanged = 19, tvaluedeleted = 20,
        tfontadded = 21, tuser = 22, ntypes = 23
    };
    // Run-time status.
    enum { waiting = 0, settled = 1, notundoable = 2, undone = 3, undofailed = 4 };

    virtual int type() const = 0;
    virtual int write(obstrm* s) = 0;
    virtual int read(ibstrm* s) = 0;
    virtual int undo(installr& engine) = 0;
    virtual ~opentry() {}
    virtual int undoable() const { return 1; }
    virtual const char* title() const;
    virtual const char* details() const;

    static opentry* create(int type);   // null for an unknown code
    int writeto(obstrm* s);
    int readfrom(ibstrm* s);
    int undoit(installr& engine);
    int selected(int pending) const;

    int state = 0;
    int status = 0;
};

// Every text of a title or details goes through this one buffer, valid until
// the next call.
const char* opformat(const char* format, ...);

// The log interface's slot (0..22) to the type code of its entry.
int opslottype(int slot);

// The log that collects entries from the engine's reports and stores them.
class oplist;
#include "oplog.h"

class oplist : public oplog {
public:
    oplist() {}
    ~oplist() override;
    void clear();
    int count() const { return n; }
    opentry* at(int i) const { return i >= 0 && i < n ? items[i] : 0; }
    int add(opentry* e);                // takes the entry; 0 (deleted) when out of memory

    int writeto(obstrm* s);             // every entry, in order
    int readfrom(ibstrm* s);            // entries until the stream ends; 0 at a bad one
    // Undo the selected entries, last first; the number that failed.
    int undoall(installr& engine, int pending);

    void dircreated(const char* path) override;
    void dirremoved(const char* path) override;
    void filedeleted(const char* path) override;
    void filemoved(const char* from, const char* to) override;
    void filecreated(const char* path) override;
    void fileappended(const char* path, int oldlength) override;
    void attrchanged(const char* path, int oldattr, int newattr) override;
    void sectionadded(const char* file, const char* section) override;
    void sectiondeleted(const char* file, const char* section) override;
    void entryinserted(const char* file, const char* section, const char* key, int index) override;
    void entrydeleted(const char* file, const char* section, const char* key,
                      const char* oldvalue, int index) override;
    void entrychanged(const char* file, const char* section, const char* key,
                      const char* oldvalue, int index) override;
    void groupcreated(const char* group) override;
    void groupdeleted(const char* group) override;
    void itemcreated(const char* group, const char* item) override;
    void itemdeleted(const char* group, const pmitem& item) override;
    void keycreated(const keypath& key) override;
    void keydeleted(const keypath& key) override;
    void valuecreated(const keypath& key, const char* name) override;
    void valuechanged(const keypath& key, const char* name, int oldtype, int oldsize,
                      const void* olddata) override;
    void valuedeleted(const keypath& key, const char* name, int oldtype, int oldsize,
                      const void* olddata) override;
    void fontadded(const char* path) override;
    void userentry(int subid, int size, const void* data) override;

private:
    opentry** items = 0;
    int n = 0;
    int cap = 0;
    oplist(const oplist&) = delete;
    oplist& operator=(const oplist&) = delete;
};

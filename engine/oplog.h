// The operation log: every change the install engine makes is reported here,
// one operation per kind of change, so that an uninstaller can undo them and a
// failed installation can be rolled back. The builder reports only to the null
// log; the installer runtime sets a log that collects and stores entries.
// The slot order below is fixed: the persistent entries map onto it.
#pragma once

class keypath;
struct pmitem;

class oplog {
public:
    virtual ~oplog() {}
    virtual void dircreated(const char* path) = 0;                               // 0
    virtual void dirremoved(const char* path) = 0;                               // 1
    virtual void filedeleted(const char* path) = 0;                              // 2
    virtual void filemoved(const char* from, const char* to) = 0;                // 3
    virtual void filecreated(const char* path) = 0;                              // 4
    virtual void fileappended(const char* path, int oldlength) = 0;              // 5
    virtual void attrchanged(const char* path, int oldattr, int newattr) = 0;    // 6
    virtual void sectionadded(const char* file, const char* section) = 0;        // 7
    virtual void sectiondeleted(const char* file, const char* section) = 0;      // 8
    virtual void entryinserted(const char* file, const char* section,
                               const char* key, int index) = 0;                  // 9
    virtual void entrydeleted(const char* file, const char* section, const char* key,
                              const char* oldvalue, int index) = 0;              // 10
    virtual void entrychanged(const char* file, const char* section, const char* key,
                              const char* oldvalue, int index) = 0;              // 11
    virtual void groupcreated(const char* group) = 0;                            // 12
    virtual void groupdeleted(const char* group) = 0;                            // 13
    virtual void itemcreated(const char* group, const char* item) = 0;           // 14
    virtual void itemdeleted(const char* group, const pmitem& item) = 0;         // 15
    virtual void keycreated(const keypath& key) = 0;                             // 16
    virtual void keydeleted(const keypath& key) = 0;                             // 17
    virtual void valuecreated(const keypath& key, const char* name) = 0;         // 18
    virtual void valuechanged(const keypath& key, const char* name, int oldtype,
                              int oldsize, const void* olddata) = 0;             // 19
    virtual void valuedeleted(const keypath& key, const char* name, int oldtype,
                              int oldsize, const void* olddata) = 0;             // 20
    virtual void fontadded(const char* path) = 0;                                // 21
    virtual void userentry(int subid, int size, const void* data) = 0;           // 22: never called by the engine
};

// The log that does nothing: what a new engine reports to.
oplog* nulllog();

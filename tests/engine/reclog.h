// A log that records every operation as one line of text, for the tests.
#pragma once

#include "oplog.h"

#include <string>
#include <vector>

// Turns the calls of an operation log into strings in lines, in the order they arrive, so that a
// test can check a sequence of operations by comparing text. The private add is the helper that
// appends one line. A test hands the object to the engine with setlog before it runs a job and
// reads lines afterwards.
class reclog : public oplog {
public:
    // Grows from job to job while the same log is attached: two runs of one append leave lines[0]
    // and lines[1].
    std::vector<std::string> lines;
    void dircreated(const char* p) override;
    void dirremoved(const char* p) override;
    void filedeleted(const char* p) override;
    void filemoved(const char* from, const char* to) override;
    void filecreated(const char* p) override;
    // oldlength is the file's size before the append, as in "fileappended <path> 5".
    void fileappended(const char* p, int oldlength) override;
    void attrchanged(const char* p, int oldattr, int newattr) override;
    void sectionadded(const char*, const char*) override;
    void sectiondeleted(const char*, const char*) override;
    void entryinserted(const char*, const char*, const char*, int) override;
    void entrydeleted(const char*, const char*, const char*, const char*, int) override;
    void entrychanged(const char*, const char*, const char*, const char*, int) override;
    void groupcreated(const char*) override;
    void groupdeleted(const char*) override;
    void itemcreated(const char*, const char*) override;
    void itemdeleted(const char*, const pmitem&) override;
    void keycreated(const keypath&) override;
    void keydeleted(const keypath&) override;
    void valuecreated(const keypath&, const char*) override;
    void valuechanged(const keypath&, const char*, int, int, const void*) override;
    void valuedeleted(const keypath&, const char*, int, int, const void*) override;
    void fontadded(const char*) override;
    void userentry(int, int, const void*) override;
private:
    void add(const std::string& s) { lines.push_back(s); }
};

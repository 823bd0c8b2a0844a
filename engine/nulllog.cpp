/*
 * Discards the reports of operations, so that code holding a log pointer can report without first
 * testing whether logging is wanted. Each override has an empty body and the class adds no data,
 * so one static object can serve all callers. nulllog hands out its address: the object belongs to
 * this unit and callers must not delete it. The override keyword makes the compiler reject a body
 * whose signature no longer matches the interface.
 */
#include "oplog.h"

namespace {
class nulllogobj : public oplog {
public:
    void dircreated(const char*) override {}
    void dirremoved(const char*) override {}
    void filedeleted(const char*) override {}
    void filemoved(const char*, const char*) override {}
    void filecreated(const char*) override {}
    void fileappended(const char*, int) override {}
    void attrchanged(const char*, int, int) override {}
    void sectionadded(const char*, const char*) override {}
    void sectiondeleted(const char*, const char*) override {}
    void entryinserted(const char*, const char*, const char*, int) override {}
    void entrydeleted(const char*, const char*, const char*, const char*, int) override {}
    void entrychanged(const char*, const char*, const char*, const char*, int) override {}
    void groupcreated(const char*) override {}
    void groupdeleted(const char*) override {}
    void itemcreated(const char*, const char*) override {}
    void itemdeleted(const char*, const pmitem&) override {}
    void keycreated(const keypath&) override {}
    void keydeleted(const keypath&) override {}
    void valuecreated(const keypath&, const char*) override {}
    void valuechanged(const keypath&, const char*, int, int, const void*) override {}
    void valuedeleted(const keypath&, const char*, int, int, const void*) override {}
    void fontadded(const char*) override {}
    void userentry(int, int, const void*) override {}
};
nulllogobj thenull;
}

oplog* nulllog() { return &thenull; }

// The installer variables that the events and the user dialogs declare, in
// the order they were first declared: one run of the source generator.
#pragma once

#include "event.h"
#include "strassign.h"

struct varrec {
    char name[80];          // at most 79 characters
    int isint;              // 1 integer variable, 0 text variable
};

// The events declare into it (varcollector); the statements of the source
// name its variables (varscope).
class varlist : public varcollector, public varscope {
public:
    varlist() {}
    ~varlist() { delete[] recs; }
    varlist(const varlist&) = delete;
    varlist& operator=(const varlist&) = delete;

    void clear()
    {
        n = 0;
        refused = 0;
        clearunknown();
    }
    // An empty name is ignored, a known one kept with its first kind (a
    // clash is reported), one that the generated source cannot hold is
    // reported and counted in refused.
    void add(const char* name, int isint);
    void declareint(const char* name) override { add(name, 1); }
    void declaretext(const char* name) override { add(name, 0); }

    int count() const { return n; }
    const varrec& at(int i) const { return recs[i]; }
    int countof(int isint) const;
    int find(const char* name) const;       // index, or -1
    int kindof(const char* name) const override;

    int refused = 0;

private:
    varrec* recs = 0;
    int n = 0;
    int cap = 0;
};

// 1 when the name can be a variable of the generated source: a C identifier
// of at most 79 characters that is no keyword and none of the names the
// generated code and the runtime use themselves.
int validvarname(const char* name);
int reservedvarname(const char* name);

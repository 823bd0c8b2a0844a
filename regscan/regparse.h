// The registry export file parsed into an ordered list of elements, one per
// line, before anything is written.
#pragma once

#include "charstrm.h"

#include <stdint.h>
#include <string>
#include <vector>

// Root codes, as the builder numbers its registry key paths.
enum { rootlocalmachine = 0, rootclassesroot = 1, rootcurrentuser = 2, rootusers = 3 };

// How a value was written: only the member of its form is set.
enum { formstring, formdword, formhex };

// A key line: the root and the path under it (no leading backslash).
struct regkeyhead {
    int kr = 0;
    std::string kp;
};

// A value line. t is the registry's own type number of the value.
struct regkeyfield {
    std::string f;                  // empty for the default value
    int t = 0;
    int form = formstring;
    std::string s;                  // a quoted value
    int32_t d = 0;                  // a dword value
    std::vector<uint8_t> b;         // a hex value
};

struct regelem {
    enum { comment, keyhead, keyfield };
    int kind = comment;
    regkeyhead h;
    regkeyfield v;
};

typedef std::vector<regelem> reglist;

class regparser {
public:
    // 1 with the whole input in out, or 0 with the first error in msg.
    int parse(charstream& in, reglist* out);
    const char* msg = 0;

private:
    int element(regelem* e);
    int keyline(regkeyhead* h);
    int root(int* kr);
    int valueline(regkeyfield* v);
    int quoted(std::string* s);
    int parsefieldvalue(regkeyfield* v);
    int bytelist(std::vector<uint8_t>* b);
    int hexdigit(int* v);
    int expect(int c);
    int word(const char* w);
    int fail(const char* m) { msg = m; return 0; }

    charstream* in = 0;
    int seenkey = 0;
};

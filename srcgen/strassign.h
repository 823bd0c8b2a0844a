// Statement builders: texts the author types, with variable references ("$"
// and a name, or a name in braces), become C statements of the generated
// installer. Each call overwrites one shared buffer: write the result out
// before the next call.
#pragma once

#include "dstring.h"

// The variables a text of the generated code may name. A reference to any
// other name is refused and the first of them recorded with its text, for
// the generator to report.
class varscope {
public:
    virtual ~varscope() {}
    // 1 for an integer variable, 0 for a text variable, -1 for no variable.
    virtual int kindof(const char* name) const = 0;

    void unknown(const char* text, const char* name);
    int unknowns() const { return nunknown; }
    const char* unknowntext() const { return utext.text(); }
    const char* unknownname() const { return uname.text(); }
    void clearunknown();

private:
    int nunknown = 0;
    dstring utext;
    dstring uname;
};

// The text variables of the installer and the texts the runtime hands to the
// generated code hold 256 bytes; every statement that fills one is bounded.
enum { textvarsize = 256, fmtsize = 512, fmtargsize = 256, fmtnamesize = 40 };

// A statement that puts the text into the text variable target, or
// "SYNTAX ERROR" when the text is malformed, too long or, with vars, names
// what is no variable of vars. A reference to an integer variable of vars is
// printed as a decimal number, one to a text variable as its text; without
// vars every reference is taken as a text.
const char* strassign(const char* target, const char* text, varscope* vars);
const char* strassign(const char* target, const char* text);

// The text as a printf format (at most 511 characters, into a buffer of 512)
// and its argument list (", name" per reference; at most 255 characters, a
// buffer of 256): "%d" for an integer variable of vars, else "%s". Every "?"
// is written as its escape, so that no two of them can begin a trigraph. 0
// when the text is malformed, does not fit or names no variable of vars.
int fmtescape(const char* text, char* format, char* args, varscope* vars = 0);

// "target = expression;"
const char* assignstmt(const char* target, const char* expr);

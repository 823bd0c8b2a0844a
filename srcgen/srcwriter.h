// The writer of the generated installer source: indented C++ text, one line
// at a time, three blanks per level. The event kinds that put code into the
// installer write it through the same writer.
#pragma once

#include <cstdarg>
#include <cstdio>

class abspath;
class varscope;

class srcwriter {
public:
    srcwriter() {}
    ~srcwriter() { close(); }
    srcwriter(const srcwriter&) = delete;
    srcwriter& operator=(const srcwriter&) = delete;

    int open(const abspath& path);      // level 0, "wt"; 0 leaves the writer closed
    int close();                        // 0 when any line could not be written
    int isopen() const { return file != 0; }

    // Every line ends with a newline; lines are written whole, however long.
    // An event's code is written with these two, and may end in a line
    // splice (a backslash, or the trigraph for it, at its end): every line
    // the writer adds of its own (blocks, cases, "break;", bodies, arrays)
    // first ends such a line with an empty one, so that the splice joins
    // nothing of ours.
    void line(const char* text);
    void linef(const char* format, ...);
    void seal();                                    // the empty line, when needed

    void openblock();                               // "{", level + 1
    void closeblock(int semicolon, int blank);      // level - 1, "};" or "}", blank line
    void beginif(const char* cond);
    void beginiff(const char* format, ...);
    void endif();
    void elseblock();
    void beginswitch(const char* expr);
    void beginswitchf(const char* format, ...);
    void endswitch();
    void begincase(const char* label, int brace);
    void caseint(int n, int brace);
    void defaultcase();
    void endcase(int brk, int brace);

    void emptybody();
    void returnint(int n);
    void returnstr(const char* text);
    void bodyf(const char* format, ...);

    void beginintarray(const char* name);
    void intitem(int n);
    void beginlongarray(const char* name);
    void longitem(long n);

    int level = 0;
    int first = 0;
    int failed = 0;
    FILE* file = 0;
    // The variables of the source being written, for the statements that
    // name them (strassign); none outside the generator.
    varscope* vars = 0;

private:
    void vlinef(const char* format, va_list ap);
    void beginblock(const char* keyword, const char* expr);
    void vbeginblock(const char* keyword, const char* format, va_list ap);
    void own(const char* text);                     // seal, then the line
    void ownf(const char* format, ...);
    int splice = 0;                                 // the last line ends in one
};

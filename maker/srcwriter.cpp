/*
 * Writes indented source text to a file; the block, case, body and array methods all end in
 * line(), which puts out the indent, the text and the newline. level carries the indent from call
 * to call, so each opening call needs its closing one, and first tells the array items whether a
 * comma is due. A write error does not stop the output: it is kept in failed until the next
 * open(), and close() reports it, so one check at the end is enough.
 */
#include "srcwriter.h"

#include <cstdarg>
#include <cstring>

#include "fpath.h"

int srcwriter::open(const abspath& path)
{
    // An earlier file is closed first and its result is lost, so call close() beforehand if that
    // result matters.
    close();
    level = 0;
    first = 0;
    failed = 0;
    char p[maxpath];
    if (!path.copyto(p))
        return 0;
    file = fopen(p, "wt");
    return file != 0;
}

int srcwriter::close()
{
    if (!file)
        return !failed;
    // Buffered text is written out here, so a full disk may show only now.
    if (fclose(file) != 0)
        failed = 1;
    file = 0;
    return !failed;
}

void srcwriter::line(const char* text)
{
    // Without an open file the line is dropped and failed stays as it was.
    if (!file)
        return;
    for (int i = 0; i < level; i++)
        if (fputs("   ", file) == EOF)
            failed = 1;
    if (fputs(text, file) == EOF || fputc('\n', file) == EOF)
        failed = 1;
}

// The formatted text in a block of its own (measured first, so that no line
// is ever cut to a buffer); null when the format fails. Freed with delete[].
static char* vformat(const char* format, va_list ap)
{
    // The measuring pass uses ap up, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(0, 0, format, ap);
    char* text = 0;
    if (n >= 0) {
        text = new char[n + 1];
        vsnprintf(text, n + 1, format, again);
    }
    va_end(again);
    return text;
}

void srcwriter::vlinef(const char* format, va_list ap)
{
    char* text = vformat(format, ap);
    if (!text) {
        failed = 1;
        return;
    }
    line(text);
    delete[] text;
}

void srcwriter::linef(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vlinef(format, ap);
    va_end(ap);
}

void srcwriter::openblock()
{
    line("{");
    level++;
}

void srcwriter::closeblock(int semicolon, int blank)
{
    level--;
    line(semicolon ? "};" : "}");
    if (blank)
        line("");
}

void srcwriter::beginif(const char* cond)
{
    linef("if (%s)", cond);
    openblock();
}

void srcwriter::beginiff(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    char* cond = vformat(format, ap);
    va_end(ap);
    beginif(cond ? cond : "");
    delete[] cond;
}

void srcwriter::endif()
{
    closeblock(0, 0);
}

// Ends the block of beginif and opens another at the same level, so one endif closes the pair.
void srcwriter::elseblock()
{
    level--;
    line("}");
    line("else");
    line("{");
    level++;
}

void srcwriter::beginswitch(const char* expr)
{
    linef("switch (%s)", expr);
    openblock();
}

void srcwriter::beginswitchf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    char* expr = vformat(format, ap);
    va_end(ap);
    beginswitch(expr ? expr : "");
    delete[] expr;
}

void srcwriter::endswitch()
{
    closeblock(0, 0);
}

void srcwriter::begincase(const char* label, int brace)
{
    linef("case %s:", label);
    if (brace)
        openblock();
    else
        level++;
}

void srcwriter::caseint(int n, int brace)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%d", n);
    begincase(buf, brace);
}

void srcwriter::defaultcase()
{
    line("default:");
    level++;
}

// brace must be the value given to begincase, and 0 after defaultcase, or the braces no longer
// pair.
void srcwriter::endcase(int brk, int brace)
{
    if (brk)
        line("break;");
    if (brace)
        closeblock(0, 1);
    else
        level--;
}

void srcwriter::emptybody()
{
    line("{");
    line("");
    line("}");
    line("");
}

void srcwriter::returnint(int n)
{
    line("{");
    linef("return %d;", n);
    line("}");
    line("");
}

void srcwriter::returnstr(const char* text)
{
    line("{");
    linef("return \"%s\";", text);
    line("}");
    line("");
}

void srcwriter::bodyf(const char* format, ...)
{
    line("{");
    va_list ap;
    va_start(ap, format);
    vlinef(format, ap);
    va_end(ap);
    line("}");
    line("");
}

void srcwriter::beginintarray(const char* name)
{
    linef("static int %s[] = ", name);
    openblock();
    first = 1;
}

void srcwriter::intitem(int n)
{
    // The comma leads: items 5 and 7 give "  5" and ", 7", so the last item needs no special
    // handling.
    linef(first ? "  %d" : ", %d", n);
    first = 0;
}

void srcwriter::beginlongarray(const char* name)
{
    linef("static long %s[] = ", name);
    openblock();
    first = 1;
}

void srcwriter::longitem(long n)
{
    linef(first ? "  %ldL" : ", %ldL", n);
    first = 0;
}

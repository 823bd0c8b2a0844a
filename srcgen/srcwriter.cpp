#include "srcwriter.h"

#include <cstdarg>
#include <cstring>

#include "fpath.h"

int srcwriter::open(const abspath& path)
{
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
    if (fclose(file) != 0)
        failed = 1;
    file = 0;
    return !failed;
}

// 1 when the line ends in a line splice: a backslash, or the trigraph "??/"
// that a compiler reading trigraphs takes for one, with nothing after it but
// blanks (which the compiler drops before a line end).
static int endsinsplice(const char* text)
{
    int n = (int)strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t' || text[n - 1] == '\r'
                     || text[n - 1] == '\f' || text[n - 1] == '\v'))
        n--;
    if (n >= 1 && text[n - 1] == '\\')
        return 1;
    return n >= 3 && text[n - 3] == '?' && text[n - 2] == '?' && text[n - 1] == '/';
}

void srcwriter::line(const char* text)
{
    if (!file)
        return;
    for (int i = 0; i < level; i++)
        if (fputs("   ", file) == EOF)
            failed = 1;
    if (fputs(text, file) == EOF || fputc('\n', file) == EOF)
        failed = 1;
    splice = endsinsplice(text);
}

void srcwriter::seal()
{
    if (splice)
        line("");
}

void srcwriter::own(const char* text)
{
    seal();
    line(text);
}

// The formatted text in a block of its own (measured first, so that no line
// is ever cut to a buffer); null when the format fails. Freed with delete[].
static char* vformat(const char* format, va_list ap)
{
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

void srcwriter::ownf(const char* format, ...)
{
    seal();
    va_list ap;
    va_start(ap, format);
    vlinef(format, ap);
    va_end(ap);
}

void srcwriter::openblock()
{
    own("{");
    level++;
}

void srcwriter::closeblock(int semicolon, int blank)
{
    level--;
    own(semicolon ? "};" : "}");
    if (blank)
        own("");
}

// "keyword (expr)" and its block.
void srcwriter::beginblock(const char* keyword, const char* expr)
{
    ownf("%s (%s)", keyword, expr);
    openblock();
}

void srcwriter::vbeginblock(const char* keyword, const char* format, va_list ap)
{
    char* expr = vformat(format, ap);
    beginblock(keyword, expr ? expr : "");
    delete[] expr;
}

void srcwriter::beginif(const char* cond)
{
    beginblock("if", cond);
}

void srcwriter::beginiff(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vbeginblock("if", format, ap);
    va_end(ap);
}

void srcwriter::endif()
{
    closeblock(0, 0);
}

void srcwriter::elseblock()
{
    level--;
    own("}");
    own("else");
    own("{");
    level++;
}

void srcwriter::beginswitch(const char* expr)
{
    beginblock("switch", expr);
}

void srcwriter::beginswitchf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vbeginblock("switch", format, ap);
    va_end(ap);
}

void srcwriter::endswitch()
{
    closeblock(0, 0);
}

void srcwriter::begincase(const char* label, int brace)
{
    ownf("case %s:", label);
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
    own("default:");
    level++;
}

void srcwriter::endcase(int brk, int brace)
{
    if (brk)
        own("break;");
    if (brace)
        closeblock(0, 1);
    else
        level--;
}

void srcwriter::emptybody()
{
    own("{");
    own("");
    own("}");
    own("");
}

void srcwriter::returnint(int n)
{
    own("{");
    ownf("return %d;", n);
    own("}");
    own("");
}

void srcwriter::returnstr(const char* text)
{
    own("{");
    ownf("return \"%s\";", text);
    own("}");
    own("");
}

void srcwriter::bodyf(const char* format, ...)
{
    own("{");
    va_list ap;
    va_start(ap, format);
    vlinef(format, ap);
    va_end(ap);
    own("}");
    own("");
}

void srcwriter::beginintarray(const char* name)
{
    ownf("static int %s[] = ", name);
    openblock();
    first = 1;
}

void srcwriter::intitem(int n)
{
    ownf(first ? "  %d" : ", %d", n);
    first = 0;
}

void srcwriter::beginlongarray(const char* name)
{
    ownf("static long %s[] = ", name);
    openblock();
    first = 1;
}

void srcwriter::longitem(long n)
{
    ownf(first ? "  %ldL" : ", %ldL", n);
    first = 0;
}

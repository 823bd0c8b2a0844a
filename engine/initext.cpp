/*
 * Reads and changes INI files line by line. iniscan drives the work: it loads the file into an
 * inibytes, follows whether it is before, inside or after the wanted section, and hands the lines
 * to an inivisitor. Query visitors collect found and result, from which end() makes the answer;
 * changing visitors build on inirewriter, which writes a temporary file and puts it in place of
 * the INI file in end(). The lines point into the loaded bytes and last as long as that buffer. A
 * second section of the same name is passed on as other lines.
 */
#include "initext.h"
#include "fileops.h"
#include "fpath.h"

#include <windows.h>
#include <ctype.h>
#include <io.h>
#include <limits.h>
#include <new>
#include <string.h>

// ---- The file as bytes

// The byte-order mark of UTF-16 text, either way round.
static int utf16mark(const unsigned char* b, int n)
{
    return n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF));
}

int inibytes::load(const char* path)
{
    delete[] bytes;
    bytes = 0;
    size = pos = bom = 0;
    strcpy(eol, "\r\n");
    FILE* f = fopen(path, "rb");
    if (!f)
        return unreadable;
    // Read whole, in growing steps: no length has to be asked for first.
    int cap = 0, ok = 1;
    for (;;) {
        if (size == cap) {
            // Beyond this, doubling could overflow an int; the size runs 4096, 8192, 16384 and so
            // on.
            if (cap > INT_MAX / 2 - 1) {
                ok = 0;
                break;
            }
            int bigger = cap ? cap * 2 : 4096;
            char* b = new (std::nothrow) char[bigger];
            if (!b) {
                ok = 0;
                break;
            }
            if (size)
                memcpy(b, bytes, size);
            delete[] bytes;
            bytes = b;
            cap = bigger;
        }
        // The buffer has room here, so 0 bytes means the end of the file or an error; ferror below
        // tells which.
        size_t got = fread(bytes + size, 1, cap - size, f);
        size += (int)got;
        if (got == 0)
            break;
    }
    ok = ok && !ferror(f);
    fclose(f);
    // A part of the file is never handed out: a rewrite from it would lose the rest.
    if (!ok) {
        delete[] bytes;
        bytes = 0;
        size = 0;
        return unreadable;
    }
    const unsigned char* u = (const unsigned char*)bytes;
    if (utf16mark(u, size))
        return unicode;
    // Lines start after the UTF-8 mark; otherwise a header on the first line would not begin with
    // "[".
    if (size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
        pos = bom = 3;
    // New lines end as the file's first line does.
    for (iniline l; next(&l);) {
        if (l.eollength) {
            memcpy(eol, l.eol, l.eollength);
            eol[l.eollength] = 0;
            break;
        }
    }
    pos = bom;
    return loaded;
}

int inibytes::next(iniline* line)
{
    if (!bytes || pos >= size)
        return 0;
    int i = pos;
    while (i < size && bytes[i] != '\n' && bytes[i] != '\r')
        i++;
    line->text = bytes + pos;
    line->length = i - pos;
    line->eol = bytes + i;
    // "\r\n" counts as one end of 2 bytes, a lone "\r" or "\n" as 1, and the end of the file as 0.
    // In "a\r\nb" the first line has length 1 and leaves pos at 3; the second has length 1 and no
    // end.
    line->eollength = i == size ? 0 : bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n' ? 2 : 1;
    pos = i + line->eollength;
    return 1;
}

int iniunicode(const char* file)
{
    FILE* f = fopen(file, "rb");
    if (!f)
        return 0;
    unsigned char b[2];
    int n = (int)fread(b, 1, 2, f);
    fclose(f);
    return utf16mark(b, n);
}

// Gives the reason an entry is refused, or null when none applies; null arguments are not checked.
// A line end would split the entry in two, and key "a=b" with value "c" would read back as key "a"
// with value "b=c".
const char* iniunfit(const char* section, const char* key, const char* value)
{
    if (section && strpbrk(section, "\r\n"))
        return "the section name holds a line end";
    if (key && strpbrk(key, "\r\n"))
        return "the key holds a line end";
    if (key && strchr(key, '='))
        return "the key holds \"=\"";
    if (value && strpbrk(value, "\r\n"))
        return "the value holds a line end";
    return 0;
}

// ---- Line parsers

namespace {

// White space and Ctrl-Z, which the profile functions also take for a blank.
int blank(char c)
{
    return isspace((unsigned char)c) || c == 0x1A;
}

const char* skipblank(const char* s, const char* e)
{
    while (s < e && blank(*s))
        s++;
    return s;
}

const char* backblank(const char* s, const char* e)
{
    while (e > s && blank(e[-1]))
        e--;
    return e;
}

// A C string ends at its first NUL.
const char* cstrend(const char* s, const char* e)
{
    const char* z = (const char*)memchr(s, 0, e - s);
    return z ? z : e;
}

// A stretch of a line, from up to but not including to. It owns nothing and has no ending NUL, so
// the line's bytes must outlive it.
struct part {
    const char* from;
    const char* to;
    int equals(const char* name) const
    {
        size_t n = to - from;
        // The lengths must agree first, so "Path" matches "PATH" but not "Paths".
        return strlen(name) == n && !_strnicmp(from, name, n);
    }
    int get(dstring* out) const
    {
        // A caller that wants no copy passes null, and that counts as success.
        if (!out)
            return 1;
        int n = (int)(to - from);
        if (!out->reserve(n))
            return 0;
        char* p = (char*)out->text();
        memcpy(p, from, n);
        p[n] = 0;
        return 1;
    }
};

// After leading blanks, "[" then the name up to the first "]", then nothing
// but blanks.
int headerof(const iniline& l, part* name)
{
    const char* e = l.text + l.length;
    const char* s = skipblank(l.text, e);
    if (s == e || *s != '[')
        return 0;
    const char* close = (const char*)memchr(s + 1, ']', e - s - 1);
    if (!close || skipblank(close + 1, e) != e)
        return 0;
    // Blanks inside the brackets belong to the name: "[ a ]" is named " a ".
    name->from = s + 1;
    name->to = cstrend(s + 1, close);
    return 1;
}

// Not a comment and holds "=": the key before the first "=", the value
// after it, both without the blanks around them.
int keylineof(const iniline& l, part* key, part* value)
{
    if (isinicomment(l))
        return 0;
    const char* e = l.text + l.length;
    const char* eq = (const char*)memchr(l.text, '=', l.length);
    if (!eq)
        return 0;
    // For " Dir = x=y " the key is "Dir" and the value "x=y". For "=x" the key is empty.
    key->from = skipblank(l.text, eq);
    key->to = cstrend(key->from, backblank(key->from, eq));
    value->from = skipblank(eq + 1, e);
    value->to = cstrend(value->from, backblank(value->from, e));
    return 1;
}

iniline cline(const char* s)
{
    iniline l = { s, (int)strlen(s), s, 0 };
    return l;
}

}

int inisecname(const iniline& line, dstring* name)
{
    part n;
    return headerof(line, &n) && n.get(name);
}

int isinisec(const iniline& line, const char* section)
{
    part n;
    // A null section accepts any header, which is how iniscan finds the end of a section.
    return headerof(line, &n) && (!section || n.equals(section));
}

int isinicomment(const iniline& line)
{
    const char* e = line.text + line.length;
    const char* s = skipblank(line.text, e);
    return s < e && *s == ';';
}

// Empty or white space only: a Ctrl-Z line is kept where blank lines are
// dropped.
int isiniblank(const iniline& line)
{
    for (int i = 0; i < line.length; i++)
        if (!isspace((unsigned char)line.text[i]))
            return 0;
    return 1;
}

int inikeyval(const iniline& line, dstring* key, dstring* value)
{
    part k, v;
    return keylineof(line, &k, &v) && k.get(key) && v.get(value);
}

int isinikey(const iniline& line, const char* key)
{
    part k, v;
    return keylineof(line, &k, &v) && (!key || k.equals(key));
}

int isinisec(const char* line, const char* section) { return isinisec(cline(line), section); }
int isinicomment(const char* line) { return isinicomment(cline(line)); }
int inikeyval(const char* line, dstring* key, dstring* value) { return inikeyval(cline(line), key, value); }

// ---- Scanner

int iniscan(inivisitor* v, const char* file, const char* section)
{
    // The visitor decides what a missing file means: deletions answer 1, since nothing is left to
    // do, additions create the file, and queries answer with missing.
    if (_access(file, 0) != 0)
        return v->nofile();
    if (_access(file, 6) != 0)
        return 0;
    // A file read only in part, or one of UTF-16 text, is never rewritten.
    inibytes in;
    if (in.load(file) != inibytes::loaded)
        return 0;
    if (!v->begin(in))
        return 0;
    enum { before, inside, after } state = before;
    iniline line;
    while (in.next(&line)) {
        switch (state) {
        case before:
            if (isinisec(line, section)) {
                v->header(line);
                state = inside;
            } else {
                v->otherline(line);
            }
            break;
        case inside:
            if (isinisec(line, 0)) {
                v->nextheader(line);
                state = after;
            } else {
                v->insection(line);
            }
            break;
        case after:
            v->otherline(line);
            break;
        }
    }
    if (state == before)
        v->nosection();
    else if (state == inside)
        v->sectionatend();
    return v->end();
}

// ---- The rewriter

inirewriter::inirewriter(const char* f) : file(f), out(0), failed(0), open(0)
{
    temp[0] = 0;
    strcpy(eol, "\r\n");
}

inirewriter::~inirewriter()
{
    // end() sets out to null, so a file still open here belongs to a rewrite that did not finish.
    // Its temporary file goes and the INI file stays as it was.
    if (out) {
        fclose(out);
        DeleteFileA(temp);
    }
}

int inirewriter::begin(const inibytes& in)
{
    if (uniquefilein(file, "ini", temp) != 0)
        return 0;
    // Binary mode keeps the C library from turning "\n" into "\r\n", so copied line ends stay as
    // they were.
    out = fopen(temp, "wb");
    if (!out)
        return 0;
    strcpy(eol, in.newline());
    write(in.bomtext(), in.bomlength());
    return 1;
}

int inirewriter::end()
{
    if (!out)
        return 0;
    int ok = !failed && fflush(out) == 0 && !ferror(out);
    // fclose stands on the left so that it runs after a failure too; the file must be closed
    // before it can be moved.
    ok = fclose(out) == 0 && ok;
    out = 0;
    // The INI file is replaced only by a temporary file that was written whole.
    if (!ok || !MoveFileExA(temp, file, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temp);
        return 0;
    }
    return 1;
}

void inirewriter::write(const char* bytes, int n)
{
    // A failure is remembered in failed, so callers need not test each write; end() and create()
    // look at it before they accept the file.
    if (n > 0 && (!out || fwrite(bytes, 1, n, out) != (size_t)n))
        failed = 1;
}

// A last line without its end gets one when something follows it.
void inirewriter::endopenline()
{
    // If the file ends in "a=1" without a line end, adding b=2 writes the missing end first;
    // otherwise the result would be "a=1b=2".
    if (open)
        write(eol, (int)strlen(eol));
    open = 0;
}

void inirewriter::copy(const iniline& line)
{
    endopenline();
    write(line.text, line.length);
    write(line.eol, line.eollength);
    open = line.eollength == 0;
}

void inirewriter::putline(const char* text)
{
    endopenline();
    write(text, (int)strlen(text));
    write(eol, (int)strlen(eol));
}

void inirewriter::putheader(const char* section)
{
    endopenline();
    write("[", 1);
    write(section, (int)strlen(section));
    write("]", 1);
    write(eol, (int)strlen(eol));
}

void inirewriter::putentry(const char* key, const char* value)
{
    endopenline();
    write(key, (int)strlen(key));
    write("=", 1);
    write(value, (int)strlen(value));
    write(eol, (int)strlen(eol));
}

// Writes straight to the file, since nofile calls it when there is no old content to keep. A null
// key gives a section without entries.
int inirewriter::create(const char* section, const char* key, const char* value)
{
    FILE* f = fopen(file, "wb");
    if (!f)
        return 0;
    out = f;
    putheader(section);
    if (key)
        putentry(key, value);
    // out was lent to the put functions; cleared, it keeps the destructor from closing f again.
    out = 0;
    int ok = !failed && fflush(f) == 0 && !ferror(f);
    ok = fclose(f) == 0 && ok;
    if (!ok)
        DeleteFileA(file);
    return ok;
}
// ---- Queries

namespace {
// Answers with result once header() has seen the section, else with missing. A derived class fills
// result, and may set missing to -1 to tell an absent section from a count of 0.
class iniquery : public inivisitor {
public:
    int nofile() override { return missing; }
    int begin(const inibytes&) override { return 1; }
    int end() override { return found ? result : missing; }
    void nosection() override {}
    void insection(const iniline& line) override = 0;
    void otherline(const iniline&) override {}
    void header(const iniline&) override { found = 1; }
    void sectionatend() override {}
    void nextheader(const iniline&) override {}
    int missing = 0;    // the answer without file or section
    int found = 0;
    int result = 0;
};

class keyquery : public iniquery {
public:
    keyquery(const char* k, int i, dstring* v) : key(k), index(i), value(v) {}
    void insection(const iniline& line) override
    {
        if (!isinikey(line, key))
            return;
        // With a=1, A=2 and b=3, key "a" and index 1 give "2". The count goes on past the match,
        // so result is set once.
        if (seen++ == index)
            result = inikeyval(line, 0, value);
    }
    const char* key;
    int index;
    dstring* value;
    int seen = 0;
};

class countkeyquery : public iniquery {
public:
    // -1 tells a missing file or section from a section without the key, which gives 0.
    explicit countkeyquery(const char* k) : key(k) { missing = -1; }
    void insection(const iniline& line) override
    {
        if (isinikey(line, key))
            result++;
    }
    const char* key;
};

class nthquery : public iniquery {
public:
    nthquery(int i, dstring* k, dstring* v) : index(i), key(k), value(v) {}
    void insection(const iniline& line) override
    {
        if (!isinikey(line, 0))
            return;
        if (seen++ == index)
            result = inikeyval(line, key, value);
    }
    int index;
    dstring* key;
    dstring* value;
    int seen = 0;
};

class linequery : public iniquery {
public:
    // A null out turns the query into a count, with -1 for a missing file or section. Either way
    // comments count as lines and white-space lines do not.
    linequery(int i, dstring* l) : index(i), out(l) { if (!out) missing = -1; }
    void insection(const iniline& line) override
    {
        if (isiniblank(line))
            return;
        if (!out) {
            result++;
        } else if (seen++ == index) {
            part whole = { line.text, cstrend(line.text, line.text + line.length) };
            result = whole.get(out);
        }
    }
    int index;
    dstring* out;
    int seen = 0;
};

class sectionquery : public iniquery {
public:
    void insection(const iniline&) override {}
    void header(const iniline&) override { found = 1; result = 1; }
};
}

int inigetvalue(const char* file, const char* section, const char* key, dstring* value, int index)
{
    keyquery q(key, index, value);
    return iniscan(&q, file, section);
}

int inicountkey(const char* file, const char* section, const char* key)
{
    countkeyquery q(key);
    return iniscan(&q, file, section);
}

int inigetnth(const char* file, const char* section, int index, dstring* key, dstring* value)
{
    nthquery q(index, key, value);
    return iniscan(&q, file, section);
}

int inicountlines(const char* file, const char* section)
{
    linequery q(0, 0);
    return iniscan(&q, file, section);
}

int inigetline(const char* file, const char* section, int index, dstring* line)
{
    // Null would make linequery count instead of fetch.
    if (!line)
        return 0;
    linequery q(index, line);
    return iniscan(&q, file, section);
}

int inihassection(const char* file, const char* section)
{
    sectionquery q;
    return iniscan(&q, file, section);
}

// ---- Changes

namespace {
class addsection : public inirewriter {
public:
    addsection(const char* f, const char* s) : inirewriter(f), section(s) {}
    int nofile() override { return create(section, 0, 0); }
    void nosection() override
    {
        putline("");
        putheader(section);
    }
    void insection(const iniline& line) override { copy(line); }
    void header(const iniline& line) override { copy(line); }
    void nextheader(const iniline& line) override { copy(line); }
    const char* section;
};

// Drops lines by not copying them: the header and the lines up to the next header, which is kept.
class delsection : public inirewriter {
public:
    explicit delsection(const char* f) : inirewriter(f) {}
    int nofile() override { return 1; }
    void insection(const iniline&) override {}
    void header(const iniline&) override {}
    void nextheader(const iniline& line) override { copy(line); }
};

// Leaves out the index-th line of the key (every one with index -1).
class delentry : public inirewriter {
public:
    delentry(const char* f, const char* k, int i) : inirewriter(f), key(k), index(i) {}
    int nofile() override { return 1; }
    void insection(const iniline& line) override
    {
        // seen goes up just on lines of the key: with a=1, b=2, a=3 and index 1, a=3 is left out.
        if (isinikey(line, key) && (index < 0 || seen++ == index))
            return;
        copy(line);
    }
    void header(const iniline& line) override { copy(line); }
    void nextheader(const iniline& line) override { copy(line); }
    const char* key;
    int index;
    int seen = 0;
};

// Sets (replacing) or inserts (before) at the index-th line of the key; an
// entry not placed goes at the end of the section.
class setentry : public inirewriter {
public:
    setentry(const char* f, const char* s, const char* k, const char* v, int i, int ins)
        : inirewriter(f), section(s), key(k), value(v), index(i), insert(ins) {}
    int nofile() override { return create(section, key, value); }
    void nosection() override
    {
        putline("");
        putheader(section);
        putentry(key, value);
    }
    void insection(const iniline& line) override
    {
        // Blank lines of the section are dropped, so an entry added at its end follows the last
        // line of text; nextheader puts one blank line back before the next section.
        if (isiniblank(line))
            return;
        // With a=1, a=2, index 1 and value 9, setting gives a=1, a=9 and inserting gives a=1, a=9,
        // a=2. Index 5 matches nothing and leaves the entry to pending.
        if (!done && isinikey(line, key) && seen++ == index) {
            putentry(key, value);
            done = 1;
            if (!insert)
                return;
        }
        copy(line);
    }
    void header(const iniline& line) override { copy(line); }
    void sectionatend() override { pending(); }
    void nextheader(const iniline& line) override
    {
        // Must come before the header is copied, or the entry would land in the next section.
        pending();
        putline("");
        copy(line);
    }
    void pending()
    {
        if (!done)
            putentry(key, value);
        done = 1;
    }
    const char* section;
    const char* key;
    const char* value;
    int index;
    int insert;
    int seen = 0;
    int done = 0;
};
}

int iniaddsection(const char* file, const char* section)
{
    if (iniunfit(section, 0, 0))
        return 0;
    addsection v(file, section);
    return iniscan(&v, file, section);
}

int inidelsection(const char* file, const char* section)
{
    delsection v(file);
    return iniscan(&v, file, section);
}

int inidelentry(const char* file, const char* section, const char* key, int index)
{
    // delentry takes a negative index as every line of the key, which is inidelkey's task.
    if (index < 0)
        return 0;
    delentry v(file, key, index);
    return iniscan(&v, file, section);
}

int inidelkey(const char* file, const char* section, const char* key)
{
    delentry v(file, key, -1);
    return iniscan(&v, file, section);
}

int inisetentry(const char* file, const char* section, const char* key, const char* value, int index)
{
    // Refused before the scan, so the file is not touched.
    if (iniunfit(section, key, value))
        return 0;
    setentry v(file, section, key, value, index, 0);
    return iniscan(&v, file, section);
}

int iniinsertentry(const char* file, const char* section, const char* key, const char* value, int index)
{
    if (iniunfit(section, key, value))
        return 0;
    setentry v(file, section, key, value, index, 1);
    return iniscan(&v, file, section);
}

/*
 * Reads and edits INI text by sending the lines of a file once through a visitor. iniscan tracks
 * whether it is before, inside or after the wanted section, calls the visitor to match, and
 * returns the answer of end(). The queries pick a value or a count out of the section's lines. The
 * changes write the lines to a temporary file, altering those of the section, and end() moves it
 * over the INI file. A read error skips end(), so the INI file stays as it was and the destructor
 * removes the temporary one.
 */
#include "initext.h"
#include "fileops.h"
#include "fpath.h"

#include <windows.h>
#include <ctype.h>
#include <io.h>
#include <string.h>

// ---- Line parsers

static const char* skipws(const char* s)
{
    while (*s && isspace((unsigned char)*s))
        s++;
    return s;
}

// Trims white space at both ends, so the newline that closes a line never reaches a value. A range
// of blanks gives an empty string; 0 comes only from a failed reserve.
static int setpart(dstring* out, const char* from, const char* to)
{
    while (from < to && isspace((unsigned char)*from))
        from++;
    while (to > from && isspace((unsigned char)to[-1]))
        to--;
    // A null out means the caller does not want this part, which is no failure.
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

// The name ends at the first closing bracket, and only white space may follow that. It is not
// trimmed: "[ a ]" gives " a ".
int inisecname(const char* line, dstring* name)
{
    const char* s = skipws(line);
    if (*s != '[')
        return 0;
    const char* close = strchr(s + 1, ']');
    if (!close || *skipws(close + 1))
        return 0;
    if (name) {
        int n = (int)(close - s - 1);
        if (!name->reserve(n))
            return 0;
        char* p = (char*)name->text();
        memcpy(p, s + 1, n);
        p[n] = 0;
    }
    return 1;
}

int isinisec(const char* line, const char* section)
{
    const char* s = skipws(line);
    if (*s != '[')
        return 0;
    const char* close = strchr(s + 1, ']');
    if (!close || *skipws(close + 1))
        return 0;
    if (!section)
        return 1;
    size_t n = close - s - 1;
    // The lengths must agree too, or "Files" would also match "[Files2]".
    return strlen(section) == n && !_strnicmp(s + 1, section, n);
}

int isinicomment(const char* line)
{
    return *skipws(line) == ';';
}

// The first equals sign splits the line: " Path = a=b" gives the key "Path" and the value "a=b". A
// comment or a line without the sign answers 0.
int inikeyval(const char* line, dstring* key, dstring* value)
{
    if (isinicomment(line))
        return 0;
    const char* eq = strchr(line, '=');
    if (!eq)
        return 0;
    return setpart(key, line, eq) && setpart(value, eq + 1, eq + 1 + strlen(eq + 1));
}

int isinikey(const char* line, const char* key)
{
    if (isinicomment(line))
        return 0;
    const char* eq = strchr(line, '=');
    if (!eq)
        return 0;
    if (!key)
        return 1;
    const char* a = skipws(line);
    const char* b = eq;
    while (b > a && isspace((unsigned char)b[-1]))
        b--;
    size_t n = b - a;
    return strlen(key) == n && !_strnicmp(a, key, n);
}

// ---- Scanner

namespace {
// One physical line, whole, with its newline (a last line gets one).
class linereader {
public:
    explicit linereader(FILE* f) : file(f), buf(new char[1024]), cap(1024) {}
    ~linereader() { delete[] buf; }
    // 1 with a line, 0 at the end of the file, -1 on a read error.
    int next()
    {
        size_t n = 0;
        buf[0] = 0;
        for (;;) {
            if (!fgets(buf + n, (int)(cap - n), file))
                break;
            // Each read is appended at n until a newline arrives. For a line of 1500 characters
            // the first read gives 1023, cap grows to 2048, and the second read adds 477 and the
            // newline.
            n += strlen(buf + n);
            if (n && buf[n - 1] == '\n')
                return 1;
            if (n + 1 < cap)
                continue;   // an embedded NUL or a short read: keep reading
            char* bigger = new char[cap * 2];
            memcpy(bigger, buf, n + 1);
            delete[] buf;
            buf = bigger;
            cap *= 2;
        }
        if (ferror(file))
            return -1;
        if (!n)
            return 0;
        // The last line had no newline. n + 1 is below cap whenever fgets is called, so the
        // newline and the zero after it fit.
        buf[n++] = '\n';
        buf[n] = 0;
        return 1;
    }
    const char* line() const { return buf; }
private:
    FILE* file;
    char* buf;
    size_t cap;
};
}

// Only the first section of the name counts; a second one goes to otherline(), header included. A
// null section takes the first header of any name. The result is 0 when access, begin(), opening
// or reading fails.
int iniscan(inivisitor* v, const char* file, const char* section)
{
    if (_access(file, 0) != 0)
        return v->nofile();
    // Mode 6 asks for reading and writing, so a read-only file answers 0, to a query as well as to
    // a change.
    if (_access(file, 6) != 0)
        return 0;
    if (!v->begin())
        return 0;
    FILE* f = fopen(file, "rt");
    if (!f)
        return 0;
    enum { before, inside, after } state = before;
    linereader r(f);
    int got;
    while ((got = r.next()) == 1) {
        const char* line = r.line();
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
    // Closed before end(), because a rewriter's end() moves its temporary file over this one.
    fclose(f);
    if (got != 0)
        return 0;
    if (state == before)
        v->nosection();
    else if (state == inside)
        v->sectionatend();
    return v->end();
}

// ---- The rewriter

inirewriter::inirewriter(const char* f) : file(f), out(0), failed(0) { temp[0] = 0; }

// out is still set here only when the scan broke off before end(). The half-written file must be
// closed before it can be deleted.
inirewriter::~inirewriter()
{
    if (out) {
        fclose(out);
        DeleteFileA(temp);
    }
}

int inirewriter::begin()
{
    if (uniquefilein(file, "ini", temp) != 0)
        return 0;
    out = fopen(temp, "wt");
    return out != 0;
}

int inirewriter::end()
{
    if (!out)
        return 0;
    // Output is buffered, so a full disk may show only at fflush or fclose; their results count as
    // much as failed does.
    int ok = !failed && fflush(out) == 0 && !ferror(out);
    // fclose comes first in the test so that it runs even when ok is already 0; an open file could
    // not be moved or deleted.
    ok = fclose(out) == 0 && ok;
    out = 0;
    // The INI file is replaced only by a temporary file that was written whole.
    if (!ok || !MoveFileExA(temp, file, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temp);
        return 0;
    }
    return 1;
}

// A failure is only noted, so visitors write without testing each call; end() and create() look at
// failed.
void inirewriter::put(const char* text)
{
    if (!out || fputs(text, out) < 0)
        failed = 1;
}

void inirewriter::putheader(const char* section)
{
    put("[");
    put(section);
    put("]\n");
}

void inirewriter::putentry(const char* key, const char* value)
{
    put(key);
    put("=");
    put(value);
    put("\n");
}

// Writes straight to the INI file: it does not exist yet, so there is no old text to protect. A
// null key leaves just the header.
int inirewriter::create(const char* section, const char* key, const char* value)
{
    FILE* f = fopen(file, "wt");
    if (!f)
        return 0;
    // put() writes to out, so it borrows f, and gives it up before fclose to keep the destructor
    // from closing f again.
    out = f;
    putheader(section);
    if (key)
        putentry(key, value);
    out = 0;
    int ok = !failed && fflush(f) == 0 && !ferror(f);
    ok = fclose(f) == 0 && ok;
    if (!ok)
        DeleteFileA(file);
    return ok;
}

// ---- Queries

namespace {
// end() answers result once the header was seen and missing otherwise, so a count can tell an
// empty section (0) from an absent one (-1).
class iniquery : public inivisitor {
public:
    int nofile() override { return missing; }
    int begin() override { return 1; }
    int end() override { return found ? result : missing; }
    void nosection() override {}
    void insection(const char* line) override = 0;
    void otherline(const char*) override {}
    void header(const char*) override { found = 1; }
    void sectionatend() override {}
    void nextheader(const char*) override {}
    int missing = 0;    // the answer without file or section
    int found = 0;
    int result = 0;
};

// Takes the index-th line of the key, counted from 0: for a=1, b=2, a=3 the key "a" with index 1
// gives "3".
class keyquery : public iniquery {
public:
    keyquery(const char* k, int i, dstring* v) : key(k), index(i), value(v) {}
    void insection(const char* line) override
    {
        if (!isinikey(line, key))
            return;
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
    explicit countkeyquery(const char* k) : key(k) { missing = -1; }
    void insection(const char* line) override
    {
        if (isinikey(line, key))
            result++;
    }
    const char* key;
};

class nthquery : public iniquery {
public:
    nthquery(int i, dstring* k, dstring* v) : index(i), key(k), value(v) {}
    void insection(const char* line) override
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

// Without out it counts the nonblank lines; with out it copies the index-th of them, without its
// newline. Comments count too, unlike in nthquery.
class linequery : public iniquery {
public:
    linequery(int i, dstring* l) : index(i), out(l) { if (!out) missing = -1; }
    void insection(const char* line) override
    {
        if (isblank(line))
            return;
        if (!out) {
            result++;
        } else if (seen++ == index) {
            size_t n = strlen(line);
            while (n && (line[n - 1] == '\n' || line[n - 1] == '\r'))
                n--;
            result = out->reserve((int)n);
            if (result) {
                memcpy((char*)out->text(), line, n);
                ((char*)out->text())[n] = 0;
            }
        }
    }
    int index;
    dstring* out;
    int seen = 0;
};

class sectionquery : public iniquery {
public:
    void insection(const char*) override {}
    void header(const char*) override { found = 1; result = 1; }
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
    // A null line would turn linequery into a counter.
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
        put("\n");
        putheader(section);
    }
    void insection(const char* line) override { put(line); }
    void header(const char* line) override { put(line); }
    void nextheader(const char* line) override { put(line); }
    const char* section;
};

// Drops the header and the lines up to the next one. Without the section the file is copied
// unchanged, and that is no failure either.
class delsection : public inirewriter {
public:
    explicit delsection(const char* f) : inirewriter(f) {}
    int nofile() override { return 1; }
    void insection(const char*) override {}
    void header(const char*) override {}
    void nextheader(const char* line) override { put(line); }
};

// Leaves out the index-th line of the key (every one with index -1).
class delentry : public inirewriter {
public:
    delentry(const char* f, const char* k, int i) : inirewriter(f), key(k), index(i) {}
    int nofile() override { return 1; }
    void insection(const char* line) override
    {
        if (isinikey(line, key) && (index < 0 || seen++ == index))
            return;
        put(line);
    }
    void header(const char* line) override { put(line); }
    void nextheader(const char* line) override { put(line); }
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
        put("\n");
        putheader(section);
        putentry(key, value);
    }
    void insection(const char* line) override
    {
        // Blank lines of the section are dropped; nextheader() puts one back, so repeated changes
        // do not pile them up.
        if (isblank(line))
            return;
        // With k=1, k=2 and index 1, setting 9 gives k=1, k=9, and inserting gives k=1, k=9, k=2.
        // With index 2 no line matches and pending() adds k=9 at the end.
        if (!done && isinikey(line, key) && seen++ == index) {
            putentry(key, value);
            done = 1;
            if (!insert)
                return;
        }
        put(line);
    }
    void header(const char* line) override { put(line); }
    void sectionatend() override { pending(); }
    void nextheader(const char* line) override
    {
        pending();
        put("\n");
        put(line);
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
    // delentry takes a negative index for all lines of the key, so none may get through here.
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
    setentry v(file, section, key, value, index, 0);
    return iniscan(&v, file, section);
}

int iniinsertentry(const char* file, const char* section, const char* key, const char* value, int index)
{
    setentry v(file, section, key, value, index, 1);
    return iniscan(&v, file, section);
}

// INI files edited as text: the system's profile functions cannot keep several
// entries of one key, insert at a position or drop a section cleanly. One
// scanner reads the file as bytes, line by line (lines of any length, split at
// CR LF, LF or a lone CR as the profile functions split them), and hands each
// line to a visitor; the changing visitors copy the lines, changed, into a
// temporary file beside the INI file, which replaces it only when it was
// written whole. A line the change does not touch keeps its bytes, its line
// end included.
#pragma once

#include "dstring.h"
#include <cstdio>

// One line as bytes: its text without the line end, and the line end (none on
// a last line that lacks one). NUL and Ctrl-Z are bytes like any other.
struct iniline {
    const char* text;
    int length;
    const char* eol;
    int eollength;
};

// An INI file read whole. A UTF-8 byte-order mark before the first line is
// kept apart from that line; a file that starts with a UTF-16 mark has no
// 8-bit lines and is not split at all.
class inibytes {
public:
    enum { unreadable = 0, loaded = 1, unicode = 2 };
    inibytes() {}
    ~inibytes() { delete[] bytes; }
    inibytes(const inibytes&) = delete;
    inibytes& operator=(const inibytes&) = delete;

    int load(const char* path);             // one of the three
    int next(iniline* line);                // 1 with the next line, 0 after the last
    int bomlength() const { return bom; }   // 3 with a UTF-8 mark, else 0
    const char* bomtext() const { return bytes; }
    // The line end of new lines: the file's first one, CR LF when it has none.
    const char* newline() const { return eol; }

private:
    char* bytes = 0;
    int size = 0;
    int pos = 0;
    int bom = 0;
    char eol[3] = "\r\n";
};

// 1 when the file starts with a UTF-16 byte-order mark: the editor cannot
// keep such a file and refuses to change it.
int iniunicode(const char* file);

// What keeps a text from being written as one entry line: a line end in the
// section, key or value (it would start a line of its own) or "=" in the key
// (the key would end there). Null when the texts fit; key and value may be
// null.
const char* iniunfit(const char* section, const char* key, const char* value);

class inivisitor {
public:
    virtual ~inivisitor() {}
    virtual int nofile() = 0;                   // the scan's result
    virtual int begin(const inibytes& in) = 0;  // 0 ends the scan with 0
    virtual int end() = 0;                      // the scan's result
    virtual void nosection() = 0;
    virtual void insection(const iniline& line) = 0;
    virtual void otherline(const iniline& line) = 0;
    virtual void header(const iniline& line) = 0;
    virtual void sectionatend() = 0;
    virtual void nextheader(const iniline& line) = 0;
};

// The base of the changing visitors: the temporary file and its replacing.
class inirewriter : public inivisitor {
public:
    explicit inirewriter(const char* file);
    ~inirewriter() override;                    // an unfinished temporary file goes
    int begin(const inibytes& in) override;     // opens it and writes the mark
    int end() override;
    void otherline(const iniline& line) override { copy(line); }
    void nosection() override {}
    void sectionatend() override {}

    // A line of the file, its bytes as they are.
    void copy(const iniline& line);
    // New lines, ended with the file's line end: text, "[%s]", "%s=%s".
    void putline(const char* text);
    void putheader(const char* section);
    void putentry(const char* key, const char* value);
    // Create the file with only these lines (the answer of nofile).
    int create(const char* section, const char* key, const char* value);

    const char* file;
    char temp[260];
    FILE* out;
    int failed;

private:
    void write(const char* bytes, int n);
    void endopenline();
    char eol[3];
    int open;                                   // the last line written has no end yet
};

int iniscan(inivisitor* v, const char* file, const char* section);

// Line parsers. Names and keys compare without regard to case; blanks are
// white space and Ctrl-Z, as for the profile functions. A name, key or value
// is its text up to a NUL byte, which is what a reader of C strings sees.
int inisecname(const iniline& line, dstring* name);
int isinisec(const iniline& line, const char* section);    // null: any header
int inikeyval(const iniline& line, dstring* key, dstring* value);
int isinikey(const iniline& line, const char* key);        // null: any key line
int isinicomment(const iniline& line);
int isiniblank(const iniline& line);
// The same for a line given as a C string (its newline, if any, is a blank).
int isinisec(const char* line, const char* section);
int inikeyval(const char* line, dstring* key, dstring* value);
int isinicomment(const char* line);

// Queries.
int inigetvalue(const char* file, const char* section, const char* key, dstring* value, int index);
int inicountkey(const char* file, const char* section, const char* key);   // -1 no file or section
int inigetnth(const char* file, const char* section, int index, dstring* key, dstring* value);
int inicountlines(const char* file, const char* section);                  // -1 no file or section
int inigetline(const char* file, const char* section, int index, dstring* line);
// 1 when the file holds the section's header (also when the section is empty).
int inihassection(const char* file, const char* section);

// Changes. Each answers 0 and leaves the file as it was for a file that
// starts with a UTF-16 mark and for texts that do not fit (iniunfit).
int iniaddsection(const char* file, const char* section);
int inidelsection(const char* file, const char* section);
int inidelentry(const char* file, const char* section, const char* key, int index);
int inidelkey(const char* file, const char* section, const char* key);
int inisetentry(const char* file, const char* section, const char* key, const char* value, int index);
int iniinsertentry(const char* file, const char* section, const char* key, const char* value, int index);

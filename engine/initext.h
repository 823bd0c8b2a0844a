// INI files edited as text: the system's profile functions cannot keep several
// entries of one key, insert at a position or drop a section cleanly. One
// scanner reads the file line by line (lines of any length, each handed over
// whole with its newline) and hands each line to a visitor; the changing
// visitors copy the lines, changed, into a temporary file beside the INI file,
// which replaces it only when it was written whole.
#pragma once

#include "dstring.h"
#include <cstdio>

class inivisitor {
public:
    virtual ~inivisitor() {}
    virtual int nofile() = 0;                   // the scan's result
    virtual int begin() = 0;                    // 0 ends the scan with 0
    virtual int end() = 0;                      // the scan's result
    virtual void nosection() = 0;
    virtual void insection(const char* line) = 0;
    virtual void otherline(const char* line) = 0;
    virtual void header(const char* line) = 0;
    virtual void sectionatend() = 0;
    virtual void nextheader(const char* line) = 0;
};

// The base of the changing visitors: the temporary file and its replacing.
class inirewriter : public inivisitor {
public:
    explicit inirewriter(const char* file);
    ~inirewriter() override;                    // an unfinished temporary file goes
    int begin() override;
    int end() override;
    void otherline(const char* line) override { put(line); }
    void nosection() override {}
    void sectionatend() override {}

    // Write text (or "[%s]\n", "%s=%s\n"); a failed write spoils the end.
    void put(const char* text);
    void putheader(const char* section);
    void putentry(const char* key, const char* value);
    // Create the file with only these lines (the answer of nofile).
    int create(const char* section, const char* key, const char* value);

    const char* file;
    char temp[260];
    FILE* out;
    int failed;
};

int iniscan(inivisitor* v, const char* file, const char* section);

// Line parsers. Names and keys compare without regard to case.
int inisecname(const char* line, dstring* name);
int isinisec(const char* line, const char* section);    // null: any header
int inikeyval(const char* line, dstring* key, dstring* value);
int isinikey(const char* line, const char* key);        // null: any key line
int isinicomment(const char* line);

// Queries.
int inigetvalue(const char* file, const char* section, const char* key, dstring* value, int index);
int inicountkey(const char* file, const char* section, const char* key);   // -1 no file or section
int inigetnth(const char* file, const char* section, int index, dstring* key, dstring* value);
int inicountlines(const char* file, const char* section);                  // -1 no file or section
int inigetline(const char* file, const char* section, int index, dstring* line);
// 1 when the file holds the section's header (also when the section is empty).
int inihassection(const char* file, const char* section);

// Changes.
int iniaddsection(const char* file, const char* section);
int inidelsection(const char* file, const char* section);
int inidelentry(const char* file, const char* section, const char* key, int index);
int inidelkey(const char* file, const char* section, const char* key);
int inisetentry(const char* file, const char* section, const char* key, const char* value, int index);
int iniinsertentry(const char* file, const char* section, const char* key, const char* value, int index);

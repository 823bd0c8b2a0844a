// Path objects: every file path in the system is passed as one of these.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string>

#include "dstring.h"

enum { maxpath = 260 };   // buffer size of a path: at most 259 characters

class filetime;
class enumfile;
class varpath;

// A find record: what FindFirstFileA fills, and its search handle (-1 when closed).
struct findrec {
    WIN32_FIND_DATAA data;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

// A read-only path. Every operation copies the text into a 260-byte buffer of
// its own first; a text that does not fit makes the operation fail.
class abspath {
public:
    virtual ~abspath() {}
    virtual const char* get() const = 0;

    // The text copied into one shared static buffer (valid until the next call).
    const char* text() const;

    // Questions: 1 / 0 unless stated.
    int isempty() const;
    int isunc() const;
    int isroot() const;                     // spelled as a root ("c:", "\\srv\share")
    // The full path the system resolves names a root (a drive, a UNC share, a
    // device) or cannot be resolved: every spelling counts ("q:\.", "Q:/sub/..",
    // "q:." or "." at a drive's root). The deleting walks refuse these.
    int resolvesroot() const;
    int exists() const;
    int writable() const;
    int access(int mode) const;            // C access's own result
    int isdir() const;
    int getattr(int* attributes) const;    // 0, or -1 when it fails
    int setattr(int attributes) const;     // 0, or -1 when it fails
    int hasfiles() const;
    int hasext(const char* ext) const;
    int isdll() const;
    int isocx() const;
    int isvbx() const;
    int equals(const abspath& other) const;
    // Both name one existing file or directory, however each is spelled (a
    // link, a short name, another case): one volume, one file index.
    int sameas(const abspath& other) const;
    const char* under(const abspath& base) const; // rest of the text from the '\', or null
    int64_t size() const;                   // -1 when the file cannot be opened
    int drive() const;                      // 'a' = 0
    int64_t findbytes(const char* bytes) const; // offset, or -1

    // Parts of the path, produced through the target's set.
    int copyto(char* buffer) const;         // buffer of 260
    int parent(varpath* out) const;
    int dir(varpath* out) const;
    int name(varpath* out) const;
    int nameto(char* buffer) const;         // buffer of 260
    int root(varpath* out, int withslash) const;
    int fullpath(varpath* out) const;
    int relative(const abspath& base, varpath* out) const;

    // Actions.
    int remove() const;
    int rename(const abspath& to) const;
    int renamein(const char* from, const char* to) const;
    int chdir() const;
    int mkdir() const;                      // 1 existed, 0 created, 2 failed
    int makedirs() const;                   // 1 existed, 0 created, 2 failed
    int rmdir() const;
    int truncate(int64_t n) const;
    int getftime(filetime* t) const;
    int setftime(const filetime& t) const;
    int compareftime(const abspath& other) const; // 1 later, 0 equal, -1 earlier, 2 unreadable
    int findfirst(findrec* r) const;
    int findnext(findrec* r) const;
    int findclose(findrec* r) const;

    // Tree operations, on the walker.
    int clear() const;                      // delete everything below the directory
    int rmtree() const;                     // clear, then rmdir
    int walk(enumfile* walker) const;       // one level
};

// A path that can be set; set answers 1 when stored, 0 when refused. Every
// operation that produces a path ends with set and answers its result.
class varpath : public abspath {
public:
    virtual int set(const char* text) = 0;

    int joinpaths(const abspath& dir, const abspath& name);
    int join(const char* dir, const char* name);
    int setdir(const char* dir);
    int setdirpath(const abspath& dir);
    int setname(const char* name);
    int setnamepath(const abspath& name);
    int addtoname(const char* suffix);
    int setext(const char* ext);
    int dropext();
    int setextchar(char c);
    int printf(const char* format, ...);    // bounded to 1024 bytes
    int setdrive(int n);
    int setdriveroot(int n);
    int setmodule();
    int setmoduledir();
    int setcwd();
    int setwindir();
    int setsysdir();
    int setcommondir();
    int longname();
    int shortname();
    int shortpath();
    int uniquename(const abspath& dir, const char* prefix);
    int uniquenamenear(const abspath& file, const char* prefix);
    // A new empty file made beside file (in its folder) under a name no
    // longer than file's own, so that whatever path file fits in, the file
    // that is written first and then renamed over it fits too; 0 when none
    // can be made. The caller removes it when the rename does not happen.
    int tempbeside(const abspath& file);
    int makebackup(const abspath& source);
};

// A path with a buffer of its own; texts of 260 characters or more are refused.
class stcpath : public varpath {
public:
    stcpath() { buf[0] = 0; }
    explicit stcpath(const char* text) { buf[0] = 0; set(text); }
    const char* get() const override { return buf; }
    int set(const char* text) override;
private:
    char buf[maxpath];
};

// A path over a writable buffer of its owner; texts that do not fit are refused.
class borpath : public varpath {
public:
    borpath(char* buffer, int size) : buf(buffer), cap(size) {}
    const char* get() const override { return buf; }
    int set(const char* text) override;
private:
    char* buf;
    int cap;
};

// A path over a dstring; set fails only when memory runs out.
class dynpath : public varpath {
public:
    dynpath() {}
    explicit dynpath(const char* text) { str.set(text); }
    const char* get() const override { return str.text(); }
    int set(const char* text) override { return str.set(text); }
    dstring& text() { return str; }
    const dstring& text() const { return str; }
private:
    dstring str;
};

// A path over a constant text, made on the spot where an abspath is wanted.
class conpath : public abspath {
public:
    explicit conpath(const char* text) : txt(text ? text : "") {}
    const char* get() const override { return txt; }
private:
    const char* txt;
};

// Copy text into a buffer of size bytes; 0 (buffer untouched) when it does not fit.
int copybounded(char* buffer, int size, const char* text);

// Names as the file system tells them apart: without regard to the case of
// any letter of the ANSI code page (as CharLowerBuffA and lstrcmpiA see it),
// not only of A to Z. foldcase lowers n bytes in place, a key under which
// names of one file meet; folded gives text folded so into out (of the same
// length, so offsets carry over); samepathtext compares two whole texts.
void foldcase(char* text, int n);
void folded(const char* text, std::string* out);
int samepathtext(const char* a, const char* b);

// Functions on plain C strings that hold paths (buffers of 260 bytes unless a
// size is given), the white-space helpers, and a holder that closes a FILE.
// A result that would not fit its buffer is refused with 0.
#pragma once

#include <cstdio>
#include <stdint.h>

int addbackslash(char* buffer);                         // '\' unless empty or already there
int nameext(const char* path, char* out);               // file name and extension
int drivedir(const char* path, char* out);              // length before the trailing '\' went
int hasdrive(const char* path);
int hasdir(const char* path);
int joinpath(char* out, const char* dir, const char* name);
int replacename(char* path, const char* name);          // path in place
int makedirs(const char* path);                         // 1 existed, 0 created, 2 failed
int fixdriveroot(const char* path, char* out);          // "c:" becomes "c:\"
int quotestr(char* out, int size, const char* text);
int fullpathinplace(char* buffer);
// 0 with the first free name in out; -1 when every name of the pattern is taken.
int uniquefile(const char* dir, const char* prefix, char* out);
int uniquefilein(const char* file, const char* prefix, char* out);
int64_t filelength(const char* path);                   // 0 when it cannot be opened
int sprintfint(char* out, int size, const char* format, int n);

// White space is the C library's space class.
int isblank(const char* text);
const char* skipblanks(const char* text);
int firstnonblank(const char* text, char* c);           // 0 when there is none
// The text from *start to end (inclusive) without surrounding white space,
// terminated in out; *start moves past the leading white space.
int trimcopy(const char** start, const char* end, char* out, int size);

// Closes the held file when destroyed.
class fileholder {
public:
    explicit fileholder(FILE* f = 0) : file(f) {}
    ~fileholder() { close(); }
    int close();                                        // 1 when nothing held or closed
    FILE* file;
private:
    fileholder(const fileholder&) = delete;
    fileholder& operator=(const fileholder&) = delete;
};

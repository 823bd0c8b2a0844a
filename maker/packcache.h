// What one make keeps across its passes. Each pass after the first rewrites
// "install.exe", and in a self-extracting stream (or on diskettes) a loader
// of a new length moves every file after it: the file must be written again
// at its new place, but its compressed bytes are the ones the earlier pass
// made. They are kept here and handed out again instead of compressing the
// file a second time; the package's bytes are the same either way.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string>
#include <unordered_map>
#include <vector>

// A file's size and last-write time in one look (no handle is opened).
struct filestat {
    int ok = 0;
    int64_t size = -1;
    FILETIME write = {};
};
filestat statfile(const char* path);
// Both read, and the file is still the one it was: same size and time.
int samestat(const filestat& a, const filestat& b);

class packcache {
public:
    // The compressed bytes of path made earlier in this make, when the file
    // is still the one that was compressed (same size and time); else null.
    const std::vector<unsigned char>* find(const char* path, const filestat& st) const;
    // Keeps bytes of path; nothing past the memory bound is kept.
    void put(const char* path, const filestat& st, std::vector<unsigned char>&& bytes);
    void clear();
    int active = 0;             // set by a make for its duration
    uint64_t kept = 0;
    static const uint64_t bound = (uint64_t)1 << 30;

private:
    struct entry {
        filestat st;
        std::vector<unsigned char> bytes;
    };
    std::unordered_map<std::string, entry> files;
};
extern packcache makecache;

// The duration of one make: the cache is on and empty; the compressor
// library, once a file has loaded it, stays loaded so that loading it for
// each file costs no more than a count; and message pumps of tree walks come
// at most every pump gap (the writer's pace).
class makesession {
public:
    makesession();
    ~makesession();
    makesession(const makesession&) = delete;
    makesession& operator=(const makesession&) = delete;
    int outer = 0;              // this session turned the cache on
};
// The writer calls it after a successful load of "zpack.dll".
void holdzpack(HINSTANCE library);

// Where a make's time goes, for the make benchmark: with the environment
// variable QUARN_MAKELOG naming a file, each make appends one line to it
// (its passes, its time by step, the fixed pauses, the compression ahead and
// the process's peak working set). The time since the last mark goes to the
// step marked.
enum makestage { mkupdate, mkclashes, mklang, mkgenerate, mksave, mkinstexe, mkwriter, mkwait, mkstages };
void makemark(int stage);
// Compression ahead: seconds the workers deflated, seconds the writer waited
// for them (both in all, for the log).
void makecompressed(double seconds);
void makewaited(double seconds);
// Seconds on the performance counter, to time what those two are given.
double makeclock();

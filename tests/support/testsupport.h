// Helpers for the test programs: temporary folders, whole files, the check log.
#pragma once

#include <new>
#include <stdint.h>
#include <string>
#include <vector>

namespace ts {

// A fresh folder below the build tree's scratch area, removed when destroyed.
class tempdir {
public:
    tempdir();
    ~tempdir();
    const std::string& path() const { return dir; }
    std::string file(const char* name) const;   // dir\name
private:
    std::string dir;
};

std::vector<unsigned char> readfile(const std::string& path);
int writefile(const std::string& path, const void* data, size_t n);
int writefile(const std::string& path, const std::string& text);
// A file of size bytes of which only the first and the last few are stored
// (the rest reads as zeros): a file past 2 GB without the disk space.
int sparsefile(const std::string& path, int64_t size, const std::string& head,
               const std::string& tail);
int fileexists(const std::string& path);
// The names in a folder (without . and ..), sorted; none when it is missing.
std::vector<std::string> filesin(const std::string& folder);

// Hex text of bytes, "01 ff 00", for readable failures.
std::string hex(const unsigned char* p, size_t n);
std::string hex(const std::vector<unsigned char>& v);

// Memory above 4 GB, so that a pointer cut to 32 bits points elsewhere: whole
// pages, zeroed; 0 when no such address can be had.
void* highalloc(size_t n);
void highfree(void* p);

// One object of T made above 4 GB, destroyed with the holder.
template<class T>
class high {
public:
    template<class... A>
    explicit high(A&&... args)
    {
        void* m = highalloc(sizeof(T));
        p = m ? new (m) T(static_cast<A&&>(args)...) : 0;
    }
    ~high()
    {
        if (p) {
            p->~T();
            highfree(p);
        }
    }
    high(const high&) = delete;
    high& operator=(const high&) = delete;
    T* get() const { return p; }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    // Made, and above 4 GB.
    bool ishigh() const { return p && (unsigned long long)(size_t)p > 0xFFFFFFFFull; }
private:
    T* p;
};

// The check log every test program writes its check reports to (set before
// main runs, so no message box can ever block a test). lines() reads it and
// clearlog() empties it.
const char* checklogpath();
std::vector<std::string> checklines();
void clearchecklog();

}

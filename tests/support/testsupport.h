// Helpers for the test programs: temporary folders, whole files, the check log.
#pragma once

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
int fileexists(const std::string& path);

// Hex text of bytes, "01 ff 00", for readable failures.
std::string hex(const unsigned char* p, size_t n);
std::string hex(const std::vector<unsigned char>& v);

// The check log every test program writes its check reports to (set before
// main runs, so no message box can ever block a test). lines() reads it and
// clearlog() empties it.
const char* checklogpath();
std::vector<std::string> checklines();
void clearchecklog();

}

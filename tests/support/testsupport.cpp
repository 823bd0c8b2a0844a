/*
 * Gives the test programs their main and their helpers for files, folders, memory and the check
 * log. A static object sets the log's path and hands it to setchecklog before main starts, and
 * deletes the log at exit. Temporary folders and the log share one scratch folder and carry the
 * process id in their names, so programs running side by side stay apart. The helpers report
 * failure by an empty or zero result, which the calling test has to check.
 */
#include "testsupport.h"
#include "check.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <algorithm>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace ts {

static std::string scratch()
{
    char buf[MAX_PATH];
    DWORD n = GetTempPathA(sizeof buf, buf);
    // GetTempPathA returns the length without the ending zero, or the size it needs when the
    // buffer is too small; only a value below the buffer size means a usable path.
    std::string s = (n > 0 && n < sizeof buf) ? std::string(buf, n) : std::string(".\\");
    if (!s.empty() && s.back() != '\\')
        s += '\\';
    return s;
}

static void removetree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, ".."))
                continue;
            std::string p = dir + "\\" + fd.cFileName;
            // A read-only file cannot be deleted, so the attributes are reset first; the tests
            // below use those saved in fd.
            SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A directory link is removed as a link. Descending into it would delete files outside
            // the tree.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                removetree(p);
            else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(p.c_str());
            else
                DeleteFileA(p.c_str());
        } while (FindNextFileA(h, &fd));
        // An open search keeps the folder in use, so it ends before the folder is removed.
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

tempdir::tempdir()
{
    static unsigned serial = 0;
    std::string base = scratch();
    for (;;) {
        char name[64];
        snprintf(name, sizeof name, "qt%lu_%u", (unsigned long)GetCurrentProcessId(), serial++);
        dir = base + name;
        if (CreateDirectoryA(dir.c_str(), 0))
            break;
        // A folder left by an earlier process with the same id only moves the loop on to the next
        // serial; another error would repeat forever, so it ends the loop with dir empty.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            dir.clear();
            break;
        }
    }
}

tempdir::~tempdir()
{
    // With an empty dir, removetree would search "\*", the root of the current drive.
    if (!dir.empty())
        removetree(dir);
}

std::string tempdir::file(const char* name) const
{
    return dir + "\\" + name;
}

std::vector<unsigned char> readfile(const std::string& path)
{
    // A missing file and an empty one give the same empty result; fileexists tells them apart.
    std::vector<unsigned char> v;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return v;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        v.insert(v.end(), buf, buf + n);
    fclose(f);
    return v;
}

int writefile(const std::string& path, const void* data, size_t n)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    size_t w = n ? fwrite(data, 1, n, f) : 0;
    // fclose comes first in the test so that the file is closed even after a short write, and a
    // failed flush counts as failure.
    int ok = fclose(f) == 0 && w == n;
    return ok;
}

int writefile(const std::string& path, const std::string& text)
{
    return writefile(path, text.data(), text.size());
}

int sparsefile(const std::string& path, int64_t size, const std::string& head,
               const std::string& tail)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    DWORD put = 0;
    LARGE_INTEGER at;
    // The tail ends exactly at size: for 3 GB and 4 bytes it starts at 3221225468. A size below
    // the tail's length gives a negative position, which makes the call fail.
    at.QuadPart = size - (int64_t)tail.size();
    int ok = WriteFile(h, head.data(), (DWORD)head.size(), &put, 0) && put == head.size()
        && SetFilePointerEx(h, at, 0, FILE_BEGIN)
        && WriteFile(h, tail.data(), (DWORD)tail.size(), &put, 0) && put == tail.size();
    return CloseHandle(h) && ok;
}

int fileexists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> filesin(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, ".."))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    // The search returns names in an order that depends on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

std::string hex(const unsigned char* p, size_t n)
{
    std::string s;
    // Room for a blank, two digits and the ending zero.
    char b[4];
    for (size_t i = 0; i < n; i++) {
        snprintf(b, sizeof b, i ? " %02x" : "%02x", p[i]);
        s += b;
    }
    return s;
}

std::string hex(const std::vector<unsigned char>& v)
{
    return hex(v.data(), v.size());
}

static std::string logpath;

const char* checklogpath()
{
    return logpath.c_str();
}

std::vector<std::string> checklines()
{
    std::vector<std::string> lines;
    FILE* f = fopen(logpath.c_str(), "rt");
    if (!f)
        return lines;
    // A line longer than 1023 characters comes back as several entries.
    char buf[1024];
    while (fgets(buf, sizeof buf, f)) {
        size_t n = strlen(buf);
        while (n && (buf[n - 1] == '\n' || buf[n - 1] == '\r'))
            buf[--n] = 0;
        lines.push_back(buf);
    }
    fclose(f);
    return lines;
}

void clearchecklog()
{
    // checklines takes a missing log as an empty one.
    DeleteFileA(logpath.c_str());
}

void* highalloc(size_t n)
{
    // Rounds up to whole 64 KB units: 1 becomes 0x10000 and 0x10001 becomes 0x20000.
    SIZE_T size = (n + 0xFFFF) & ~(SIZE_T)0xFFFF;
    // Hints spread over the space above 4 GB; the system may answer elsewhere,
    // which does not count.
    for (uint64_t hint = 0x100000000ull + 0x40000000ull; hint < 0x7F0000000000ull; hint += 0x1000000000ull) {
        // A hint whose range is taken gives 0, and the loop tries again 64 GB higher.
        void* p = VirtualAlloc((void*)(uintptr_t)hint, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (p && (uintptr_t)p > 0xFFFFFFFFull)
            return p;
        if (p)
            VirtualFree(p, 0, MEM_RELEASE);
    }
    return 0;
}

void highfree(void* p)
{
    // MEM_RELEASE requires a size of 0 and frees the whole block.
    if (p)
        VirtualFree(p, 0, MEM_RELEASE);
}

// Every test program sends its check reports to a log of its own.
static struct logsetup {
    logsetup()
    {
        char name[64];
        snprintf(name, sizeof name, "qcheck%lu.log", (unsigned long)GetCurrentProcessId());
        logpath = scratch() + name;
        // Process ids are reused, so a log of the same name may be left from an earlier run.
        DeleteFileA(logpath.c_str());
        setchecklog(logpath.c_str());
    }
    ~logsetup() { DeleteFileA(logpath.c_str()); }
} setup;

}

int main(int argc, char** argv)
{
    // No error box of the system may block a run.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Drives the converter and the builder's own loader for the Python peers:
//   upconvcheck load FILE              open FILE as the builder does; prints
//                                      the counts of events and components
//   upconvcheck run PATH               the converter's run on PATH in-process:
//                                      prints each text it would show in a
//                                      box ("told:" and the text), exits with
//                                      the converter's own status
//   upconvcheck fuzz SEED COUNT DIR    COUNT mutations of the old file SEED,
//                                      each converted in DIR: a conversion
//                                      that succeeds must leave a "v30.inf"
//                                      the loader opens, one that fails must
//                                      leave nothing behind
// Otherwise exit code 0 when everything held, 1 otherwise. Check reports go to a log
// beside the program's scratch files and count as failures.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>
#include <windows.h>

#include "check.h"
#include "evkind.h"
#include "upgrade.h"

namespace {

std::string checkpath;

int checksclean()
{
    FILE* f = fopen(checkpath.c_str(), "rb");
    if (!f)
        return 1;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fclose(f);
    return n == 0;
}

int load(const char* path)
{
    zqdoc d;
    if (!d.load(path)) {
        printf("load failed\n");
        return 0;
    }
    printf("events=%d components=%d texts=%d auxfiles=%d\n", d.events.count(),
           d.components.count(), d.screen->texts.count(), d.auxfiles.count());
    return 1;
}

void toldout(const char* text)
{
    printf("told: %s\n", text);
}

void quiet(const char*) {}

std::vector<unsigned char> readall(const char* path)
{
    std::vector<unsigned char> v;
    FILE* f = fopen(path, "rb");
    if (!f)
        return v;
    int c;
    while ((c = fgetc(f)) != EOF)
        v.push_back((unsigned char)c);
    fclose(f);
    return v;
}

int writeall(const std::string& path, const std::vector<unsigned char>& v)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    size_t n = v.empty() ? 0 : fwrite(v.data(), 1, v.size(), f);
    return fclose(f) == 0 && n == v.size();
}

// A small generator of our own, so that a run can be repeated exactly.
struct rng {
    uint64_t s;
    uint32_t next()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return (uint32_t)(s >> 33);
    }
    int below(int n) { return n > 0 ? (int)(next() % (uint32_t)n) : 0; }
};

// One to four changes: a byte set, a 4-byte value put in, a cut, a byte
// inserted or removed. The values favour the ones the reader must weigh.
void mutate(std::vector<unsigned char>& v, rng& r)
{
    static const int32_t values[] = { 0, 1, -1, 2, 3, 4, 35, 36, 210, 255, 256, 0x7fffffff,
                                      (int32_t)0x80000000, 1000000 };
    int changes = 1 + r.below(4);
    for (int c = 0; c < changes && !v.empty(); c++) {
        int at = r.below((int)v.size());
        switch (r.below(6)) {
        case 0:
        case 1:
            v[at] = (unsigned char)r.next();
            break;
        case 2: {
            int32_t x = values[r.below(sizeof values / sizeof values[0])];
            for (int i = 0; i < 4 && at + i < (int)v.size(); i++)
                v[at + i] = (unsigned char)((uint32_t)x >> (8 * i));
            break;
        }
        case 3:
            v.resize(at);
            break;
        case 4:
            v.insert(v.begin() + at, (unsigned char)(r.below(2) ? 255 : r.next()));
            break;
        default:
            v.erase(v.begin() + at);
            break;
        }
    }
}

// The files of a folder other than the old file itself.
std::vector<std::string> others(const std::string& dir, const char* keep)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, "..") && _stricmp(fd.cFileName, keep))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

int fuzz(const char* seedpath, int count, const std::string& dir)
{
    std::vector<unsigned char> seed = readall(seedpath);
    if (seed.empty()) {
        printf("no seed %s\n", seedpath);
        return 0;
    }
    std::string old = dir + "\\old.inf", out = dir + "\\v30.inf";
    zqdoc22 olddoc;
    rng r = { 12345 };
    int converted = 0, refused = 0, bad = 0;
    for (int i = 0; i < count && bad < 10; i++) {
        std::vector<unsigned char> v = seed;
        mutate(v, r);
        DeleteFileA(out.c_str());
        if (!writeall(old, v)) {
            printf("cannot write %s\n", old.c_str());
            return 0;
        }
        int res = upconvrun(old.c_str(), olddoc, thedoc, quiet);
        std::vector<std::string> left = others(dir, "old.inf");
        // Records left out still give a whole project.
        if (res == upconvok || res == upconvleftout) {
            converted++;
            if (left.size() != 1 || _stricmp(left[0].c_str(), "v30.inf") || !load(out.c_str())) {
                printf("mutation %d: converted, but v30.inf is missing or does not load\n", i);
                bad++;
            }
        } else {
            refused++;
            if (res != upconvbad && res != upconvnomem && res != upconvtoolong) {
                printf("mutation %d: exit %d\n", i, res);
                bad++;
            }
            if (!left.empty()) {
                printf("mutation %d: failed with %d and left %s\n", i, res, left[0].c_str());
                bad++;
            }
        }
        if (!checksclean()) {
            printf("mutation %d: a check report\n", i);
            bad++;
            fclose(fopen(checkpath.c_str(), "wb"));
        }
        for (const std::string& n : left)
            DeleteFileA((dir + "\\" + n).c_str());
    }
    DeleteFileA(old.c_str());
    printf("converted=%d refused=%d bad=%d\n", converted, refused, bad);
    return bad == 0 && converted > 0 && refused > 0;
}

}

int main(int argc, char** argv)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    checkpath = std::string(exe) + ".checks.log";
    fclose(fopen(checkpath.c_str(), "wb"));
    setchecklog(checkpath.c_str());
    initevkinds();
    int ok = 0;
    if (argc == 3 && !strcmp(argv[1], "load"))
        ok = load(argv[2]) && checksclean();
    else if (argc == 5 && !strcmp(argv[1], "fuzz"))
        ok = fuzz(argv[2], atoi(argv[3]), argv[4]);
    else if (argc == 3 && !strcmp(argv[1], "run")) {
        zqdoc22 olddoc;
        int res = upconvrun(argv[2], olddoc, thedoc, toldout);
        thedoc.clear();
        freeevkinds();
        fflush(stdout);
        return checksclean() ? res : 99;
    }
    else
        printf("usage: upconvcheck load FILE | fuzz SEED COUNT DIR\n");
    thedoc.clear();
    freeevkinds();
    fflush(stdout);
    return ok ? 0 : 1;
}

// The compressed bytes one make keeps across its passes.
#include "packcache.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <atomic>
#include <psapi.h>
#include "msgpump.h"
#include "zbind.h"

extern int64_t buildpaused;

packcache makecache;

namespace {

struct makelog {
    int on = 0;
    LARGE_INTEGER freq = {}, begin = {}, last = {};
    double steps[mkstages] = {};
    int passes = 0;
    int64_t paused = 0;
    char perpass[200] = "";     // each pass's writer, "2.01,0.35,..."
    double startedat = 0;       // seconds from the process's start to the make's

    std::atomic<int64_t> compressed{0}, waited{0};     // microseconds
    unsigned pumps = 0;
    double pumptime = 0;
} mlog;

double since(LARGE_INTEGER* from)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    double s = (double)(now.QuadPart - from->QuadPart) / (double)mlog.freq.QuadPart;
    *from = now;
    return s;
}

// Seconds since the process started.
double uptime()
{
    FILETIME created, x1, x2, x3, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &x1, &x2, &x3))
        return 0;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER a, b;
    a.LowPart = created.dwLowDateTime;
    a.HighPart = created.dwHighDateTime;
    b.LowPart = now.dwLowDateTime;
    b.HighPart = now.dwHighDateTime;
    return (double)(b.QuadPart - a.QuadPart) / 1e7;
}

void logstart()
{
    char name[MAX_PATH];
    mlog.on = GetEnvironmentVariableA("QUARN_MAKELOG", name, sizeof name) > 0;
    if (!mlog.on)
        return;
    QueryPerformanceFrequency(&mlog.freq);
    QueryPerformanceCounter(&mlog.begin);
    mlog.last = mlog.begin;
    for (double& d : mlog.steps)
        d = 0;
    mlog.passes = 0;
    mlog.perpass[0] = 0;
    mlog.startedat = uptime();
    mlog.paused = buildpaused;
    mlog.compressed = 0;
    mlog.waited = 0;
    mlog.pumps = 0;
    mlog.pumptime = 0;
}

void logend()
{
    char name[MAX_PATH];
    if (!mlog.on || !GetEnvironmentVariableA("QUARN_MAKELOG", name, sizeof name))
        return;
    LARGE_INTEGER b = mlog.begin;
    double total = since(&b);
    PROCESS_MEMORY_COUNTERS pm = {};
    pm.cb = sizeof pm;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &pm, sizeof pm);
    FILE* f = fopen(name, "a");
    if (!f)
        return;
    static const char* const names[mkstages] = { "update", "clashes", "lang", "generate", "save",
                                                 "installexe", "writer", "wait" };
    fprintf(f, "make started %.3f ended %.3f passes %d total %.3f paused %.3f", mlog.startedat, uptime(),
            mlog.passes, total,
            (double)(buildpaused - mlog.paused) / 1000.0);
    for (int i = 0; i < mkstages; i++)
        fprintf(f, " %s %.3f", names[i], mlog.steps[i]);
    fprintf(f, " passwriters %s", mlog.perpass[0] ? mlog.perpass : "-");
    fprintf(f, " compressed %.3f waited %.3f pumps %u pumptime %.3f peakws %llu\n",
            (double)mlog.compressed / 1e6, (double)mlog.waited / 1e6, mlog.pumps, mlog.pumptime,
            (unsigned long long)pm.PeakWorkingSetSize);
    fclose(f);
    mlog.on = 0;
}

}

namespace {

HINSTANCE heldzpack = 0;
pumpfn outerpump = nullptr;
ULONGLONG lastpump = 0;

// Tree walks pump messages between every two entries, and a make walks every
// file of the project: the window is kept alive at the pace of the writer's
// own pump instead.
int buildpump(int all)
{
    if (!pumpdue(&lastpump))
        return 0;
    if (!mlog.on)
        return outerpump(all);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    int r = outerpump(all);
    mlog.pumps++;
    mlog.pumptime += since(&t);
    return r;
}

}

void makemark(int stage)
{
    if (!mlog.on || stage < 0 || stage >= mkstages)
        return;
    double t = since(&mlog.last);
    mlog.steps[stage] += t;
    if (stage == mkinstexe)
        mlog.passes++;
    size_t n = strlen(mlog.perpass);
    if (stage == mkwriter && n + 12 < sizeof mlog.perpass)
        snprintf(mlog.perpass + n, sizeof mlog.perpass - n, "%s%.2f", n ? "," : "", t);
}

void makecompressed(double seconds)
{
    if (mlog.on)
        mlog.compressed += (int64_t)(seconds * 1e6);
}

void makewaited(double seconds)
{
    if (mlog.on)
        mlog.waited += (int64_t)(seconds * 1e6);
}

double makeclock()
{
    // Workers ask too: the frequency is read once, under the language's guard.
    static const double freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return (double)f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / freq;
}

filestat statfile(const char* path)
{
    filestat s;
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return s;
    s.ok = 1;
    s.size = (int64_t)a.nFileSizeHigh << 32 | a.nFileSizeLow;
    s.write = a.ftLastWriteTime;
    return s;
}

int samestat(const filestat& a, const filestat& b)
{
    return a.ok && b.ok && a.size == b.size && CompareFileTime(&a.write, &b.write) == 0;
}

const std::vector<unsigned char>* packcache::find(const char* path, const filestat& st) const
{
    if (!active)
        return nullptr;
    auto i = files.find(path);
    return i != files.end() && samestat(i->second.st, st) ? &i->second.bytes : nullptr;
}

void packcache::put(const char* path, const filestat& st, std::vector<unsigned char>&& bytes)
{
    if (!active || !st.ok)
        return;
    auto i = files.find(path);
    if (i != files.end()) {
        kept -= i->second.bytes.size();
        files.erase(i);
    }
    if (kept + bytes.size() > bound)
        return;
    kept += bytes.size();
    entry& e = files[path];
    e.st = st;
    e.bytes = std::move(bytes);
}

void packcache::clear()
{
    files.clear();
    kept = 0;
}

makesession::makesession()
{
    if (makecache.active)
        return;
    outer = 1;
    logstart();
    makecache.clear();
    makecache.active = 1;
    outerpump = currentpump();
    lastpump = 0;
    setpump(buildpump);
}

makesession::~makesession()
{
    if (!outer)
        return;
    setpump(outerpump);
    makecache.clear();
    makecache.active = 0;
    if (heldzpack)
        FreeLibrary(heldzpack);
    heldzpack = 0;
    logend();
}

void holdzpack(HINSTANCE library)
{
    // One more reference of our own: the file's FreeLibrary then only counts down.
    if (makecache.active && !heldzpack && library) {
        char name[MAX_PATH];
        if (GetModuleFileNameA(library, name, sizeof name))
            heldzpack = LoadLibraryA(name);
    }
}

// The compressed bytes one make keeps across its passes.
#include "packcache.h"

#include "msgpump.h"
#include "zbind.h"

packcache makecache;

namespace {

HINSTANCE heldzpack = 0;
pumpfn outerpump = nullptr;
ULONGLONG lastpump = 0;

// Tree walks pump messages between every two entries, and a make walks every
// file of the project: the window is kept alive at the pace of the writer's
// own pump instead.
int buildpump(int all)
{
    return pumpdue(&lastpump) ? outerpump(all) : 0;
}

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

// Shared-DLL usage counts: install steps add one after putting a shared file
// in place, uninstall steps release one; a file is removed by its uninstaller
// only when its count reaches 0. Counts are unsigned 32-bit values that stop
// at their largest value instead of wrapping to 0.
#include "installr.h"
#include "keypath.h"
#include "sysinfo.h"

#include <stdio.h>
#include <string.h>

// Points key at SharedDLLs below the path from cvkey. A path too long for the buffer fails here,
// since a cut one would name another key.
static int sharedkey(keypath* key)
{
    const char* cv = si.cvkey();
    char path[maxpath];
    if (!cv)
        return 0;
    int n = snprintf(path, sizeof path, "%s\\SharedDLLs", cv);
    return n > 0 && n < (int)sizeof path && key->set(keypath::hklm, path);
}

// The name a file's count is kept under: its full path, so that "." and ".."
// parts name the file they reach.
static int sharedname(const char* path, char* out)
{
    DWORD n = GetFullPathNameA(path, maxpath, out, 0);
    return n > 0 && n < maxpath;
}

// The full path with every part that exists in its long form: the system
// folder may be spelled with 8.3 parts.
static int longfull(const char* path, stcpath* out)
{
    char full[maxpath], longer[maxpath];
    if (!sharedname(path, full))
        return 0;
    DWORD n = GetLongPathNameA(full, longer, sizeof longer);
    if (n > 0 && n < sizeof longer)
        return out->set(longer);
    // A file not yet there: its folder's long form and the name.
    char* slash = strrchr(full, '\\');
    if (slash && slash > full) {
        *slash = 0;
        n = GetLongPathNameA(full, longer, sizeof longer);
        *slash = '\\';
        if (n > 0 && n < sizeof longer)
            return out->join(longer, slash + 1);
    }
    return out->set(full);
}

// The file lies below the folder, not at it.
static int strictlyunder(const stcpath& file, const stcpath& folder)
{
    stcpath dir;
    if (!longfull(folder.get(), &dir))
        return 0;
    const char* rest = file.under(dir);
    return rest && *rest;
}

static int insideshared(const char* path)
{
    stcpath file, sys, common;
    if (!longfull(path, &file))
        return 0;
    return (sys.setsysdir() && strictlyunder(file, sys)) || (common.setcommondir() && strictlyunder(file, common));
}

int installr::readshared(const char* path, uint32_t* count)
{
    *count = 0;
    keypath key;
    char name[maxpath];
    if (!sharedkey(&key) || !sharedname(path, name))
        return sharednone;
    DWORD type = 0, size = 0;
    unsigned char* data = key.getraw(name, &type, &size);
    if (!data)
        return sharednone;
    int r = sharedodd;
    if (size == 4 && (type == REG_DWORD || type == REG_BINARY)) {
        memcpy(count, data, 4);
        // A count of 0 kept as a value is no count anyone keeps.
        r = *count ? sharedcounted : sharedodd;
    }
    delete[] data;
    if (r == sharedodd)
        *count = 0;
    return r;
}

uint32_t installr::sharedcount(const char* path)
{
    uint32_t n = 0;
    readshared(path, &n);
    return n;
}

int64_t installr::setshared(const char* path, uint32_t n)
{
    keypath key;
    char name[maxpath];
    if (!insideshared(path) || !sharedname(path, name) || !sharedkey(&key))
        return -1;
    DWORD type = 0, size = 0;
    unsigned char* old = key.getraw(name, &type, &size);
    delete[] old;
    int keepdword = old && type == REG_DWORD;
    uint32_t v = n;
    return setvalue(key, name, keepdword ? REG_DWORD : REG_BINARY, 4, &v) ? (int64_t)n : -1;
}

int64_t installr::addshared(const char* path)
{
    uint32_t n = sharedcount(path);
    if (n == 0xFFFFFFFFu)
        return n;
    return setshared(path, n + 1);
}

int64_t installr::dropshared(const char* path)
{
    keypath key;
    char name[maxpath];
    if (!sharedkey(&key) || !sharedname(path, name) || !deletevalue(key, name))
        return -1;
    return 0;
}

int64_t installr::releaseshared(const char* path)
{
    uint32_t n = sharedcount(path);
    if (n == 0)
        return 0;
    if (n == 1)
        return dropshared(path);
    return setshared(path, n - 1);
}

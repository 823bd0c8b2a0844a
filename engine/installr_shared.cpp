// Shared-DLL usage counts: install steps add one after putting a shared file
// in place, uninstall steps release one; a file is removed by its uninstaller
// only when its count reaches 0.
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

// A missing value, or one of another type or size, counts as 0, so addshared then stores 1.
int installr::sharedcount(const char* path)
{
    keypath key;
    if (!sharedkey(&key))
        return 0;
    DWORD type = 0, size = 0;
    unsigned char* data = key.getraw(path, &type, &size);
    int n = 0;
    if (data && size == 4 && (type == REG_DWORD || type == REG_BINARY))
        memcpy(&n, data, 4);
    delete[] data;
    return n;
}

// Returns n once stored, or -1 on failure or for a file outside the system and common directories,
// whose count is not written.
int installr::setshared(const char* path, int n)
{
    stcpath sys, common;
    conpath file(path);
    int inside = (sys.setsysdir() && file.under(sys)) || (common.setcommondir() && file.under(common));
    keypath key;
    if (!inside || !sharedkey(&key))
        return -1;
    DWORD type = 0, size = 0;
    unsigned char* old = key.getraw(path, &type, &size);
    delete[] old;
    // An existing REG_DWORD keeps its type; a new value or one of another type is written as
    // REG_BINARY.
    int keepdword = old && type == REG_DWORD;
    uint32_t v = (uint32_t)n;
    return setvalue(key, path, keepdword ? REG_DWORD : REG_BINARY, 4, &v) ? n : -1;
}

int installr::addshared(const char* path)
{
    return setshared(path, sharedcount(path) + 1);
}

int installr::releaseshared(const char* path)
{
    int n = sharedcount(path);
    if (n <= 0)
        return n;
    // The last release deletes the value instead of storing 0; sharedcount reads its absence as 0.
    if (n == 1) {
        keypath key;
        if (!sharedkey(&key) || !deletevalue(key, path))
            return -1;
        return 0;
    }
    return setshared(path, n - 1);
}

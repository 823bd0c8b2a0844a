// Registry keys and values. Deleting goes subkeys (depth first), then values,
// then the key, so that every deleted value is logged with its old data
// before its key disappears.
#include "installr.h"
#include "keypath.h"

#include <new>
#include <string.h>

// Changes registry keys and values, logging each change once it has succeeded. Old data is read
// before a value is overwritten or deleted, since the record needs it. setvalue makes a missing
// key through createkey; deletekey and deletesubkeys call each other down the tree, and values go
// through deletevalue, so each step writes its own record. Creating what exists or deleting what
// is absent returns 1 and logs nothing.
int installr::keyexists(keypath& key) { return key.exists(); }

int installr::haskeys(keypath& key) { return key.subkeycount() > 0; }

int installr::gettext(keypath& key, const char* name, char* buffer, int size)
{
    return key.gettext(name, buffer, size);
}

int installr::createkey(keypath& key)
{
    if (key.exists())
        return 1;
    char* cut = 0;
    // The last component is cut from the caller's key in place, so the recursion works on the
    // parent. It is put back before the result is tested, leaving the key whole on failure too.
    // For A\B\C with only A present, A\B is created and logged first, then A\B\C.
    if (key.splitlast(&cut)) {
        int ok = createkey(key);
        key.unsplit(cut);
        if (!ok)
            return 0;
    }
    if (!key.create()) {
        report("Unable to create registration key %s", key.path());
        return 0;
    }
    key.close();
    log->keycreated(key);
    return 1;
}

namespace {

enum { maxvaluename = 16384 };  // the longest value name the registry allows, and its 0

// Whether the value is there at all (a value whose data cannot be read is).
int hasvalue(keypath& key, const char* name)
{
    if (!key.open(KEY_QUERY_VALUE))
        return key.exists();
    LONG r = RegQueryValueExA(key.key, name, 0, 0, 0, 0);
    key.close();
    return r != ERROR_FILE_NOT_FOUND;
}

// The value names of the key at their full length; null when they cannot all
// be listed (count set to the number listed).
char** listvalues(keypath& key, int* count)
{
    *count = 0;
    int n = key.valuecount();
    char* name = new (std::nothrow) char[maxvaluename];
    char** names = new (std::nothrow) char*[n ? n : 1];
    if (!name || !names || !key.open(KEY_QUERY_VALUE)) {
        delete[] name;
        delete[] names;
        return 0;
    }
    int ok = 1;
    while (*count < n) {
        if (!key.valuename(*count, name, maxvaluename)) {
            ok = 0;
            break;
        }
        size_t len = strlen(name);
        names[*count] = new (std::nothrow) char[len + 1];
        if (!names[*count]) {
            ok = 0;
            break;
        }
        memcpy(names[*count], name, len + 1);
        ++*count;
    }
    key.close();
    delete[] name;
    if (!ok) {
        for (int i = 0; i < *count; i++)
            delete[] names[i];
        delete[] names;
        return 0;
    }
    return names;
}

void freevalues(char** names, int count)
{
    for (int i = 0; i < count; i++)
        delete[] names[i];
    delete[] names;
}

// The key's subkeys as a new[] array of count keys, listed before any is
// touched; whole says whether every subkey the key counts was listed. Null
// when the key cannot be opened (opened 0, when asked) or memory ran out.
keypath* listsubkeys(keypath& key, int* count, int* whole, int* opened)
{
    *count = 0;
    *whole = 0;
    int n = key.subkeycount();
    int isopen = key.open(KEY_ENUMERATE_SUB_KEYS);
    if (opened)
        *opened = isopen;
    if (!isopen)
        return nullptr;
    keypath* list = new (std::nothrow) keypath[n ? n : 1];
    if (!list) {
        key.close();
        return nullptr;
    }
    while (*count < n && key.subkey(*count, &list[*count]))
        ++*count;
    key.close();
    *whole = *count == n;
    return list;
}

// Every value below the key, with its name and data, can be read for its log
// entry: checked before anything is deleted, so that a key is never removed
// with values its undo could not bring back.
int canlog(keypath& key)
{
    int n = 0;
    char** names = listvalues(key, &n);
    if (!names)
        return 0;
    int ok = 1;
    for (int i = 0; i < n && ok; i++) {
        DWORD type = 0, size = 0;
        unsigned char* data = key.getraw(names[i], &type, &size);
        ok = data != 0;
        delete[] data;
    }
    freevalues(names, n);
    if (!ok)
        return 0;
    int got = 0, whole = 0;
    keypath* list = listsubkeys(key, &got, &whole, nullptr);
    ok = list && whole;
    for (int i = 0; i < got && ok; i++)
        ok = canlog(list[i]);
    delete[] list;
    return ok;
}

}

int installr::deletekey(keypath& key)
{
    if (!key.exists())
        return 1;
    // Checked once for the whole tree, not again at each level of it.
    if (!canlog(key)) {
        report("Unable to delete registration key %s", key.path());
        return 0;
    }
    return deletetree(key);
}

int installr::deletetree(keypath& key)
{
    if (!deletesubkeys(key) || !deletevalues(key))
        return 0;
    if (!key.remove()) {
        report("Unable to delete registration key %s", key.path());
        return 0;
    }
    log->keydeleted(key);
    return 1;
}

static void cannotopen(installr* e, const keypath& key)
{
    char name[600];
    key.longname(name, sizeof name);
    e->report("Unable to open registration key %s", name);
}

int installr::deletesubkeys(keypath& key)
{
    int got = 0, whole = 0, opened = 0;
    keypath* subs = listsubkeys(key, &got, &whole, &opened);
    if (!subs) {
        if (!opened)
            cannotopen(this, key);
        else
            nomemory();
        return 0;
    }
    int ok = 1;
    for (int i = 0; i < got && ok; i++)
        ok = subs[i].exists() ? deletetree(subs[i]) : 1;
    delete[] subs;
    return ok;
}

int installr::deletevalues(keypath& key)
{
    if (!key.open(KEY_QUERY_VALUE)) {
        cannotopen(this, key);
        return 0;
    }
    key.close();
    int n = 0;
    char** names = listvalues(key, &n);
    if (!names) {
        report("Unable to delete registration key %s", key.path());
        return 0;
    }
    int ok = 1;
    for (int i = 0; i < n && ok; i++)
        ok = deletevalue(key, names[i]);
    freevalues(names, n);
    return ok;
}

int installr::settext(keypath& key, const char* name, const char* text)
{
    // The size includes the terminating null: abc is stored as 4 bytes.
    return setvalue(key, name, REG_SZ, (int)strlen(text) + 1, text);
}

int installr::setvalue(keypath& key, const char* name, int type, int size, const void* data)
{
    DWORD oldtype = 0, oldsize = 0;
    unsigned char* old = 0;
    // old stays null for a new key, which makes the record below a created value rather than a
    // changed one. The buffer belongs to this method and is freed on each path after the read.
    if (key.exists())
        old = key.getraw(name, &oldtype, &oldsize);
    else if (!createkey(key))
        return 0;
    if (!key.setvalue(name, (DWORD)type, (DWORD)size, data)) {
        delete[] old;
        report("Unable to set or create registration key %s", key.path());
        return 0;
    }
    if (old)
        log->valuechanged(key, name, (int)oldtype, (int)oldsize, old);
    else
        log->valuecreated(key, name);
    delete[] old;
    return 1;
}

int installr::deletevalue(keypath& key, const char* name)
{
    DWORD type = 0, size = 0;
    unsigned char* old = key.getraw(name, &type, &size);
    // A value whose data cannot be read for its log entry stays.
    if (!old && hasvalue(key, name)) {
        report("Unable to set or create registration key %s", key.path());
        return 0;
    }
    if (!old)
        return 1;
    if (!key.deletevalue(name)) {
        delete[] old;
        report("Unable to set or create registration key %s", key.path());
        return 0;
    }
    log->valuedeleted(key, name, (int)type, (int)size, old);
    delete[] old;
    return 1;
}

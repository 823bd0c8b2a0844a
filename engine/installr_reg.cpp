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

int installr::deletekey(keypath& key)
{
    if (!key.exists())
        return 1;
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
    int n = key.subkeycount();
    if (!key.open(KEY_ENUMERATE_SUB_KEYS)) {
        cannotopen(this, key);
        return 0;
    }
    keypath* subs = new (std::nothrow) keypath[n ? n : 1];
    if (!subs) {
        key.close();
        nomemory();
        return 0;
    }
    int got = 0;
    // All names are collected before the first deletion, because deleting while enumerating by
    // index would shift the rest and skip some. If enumeration stops early, only the filled
    // elements are used.
    while (got < n && key.subkey(got, &subs[got]))
        got++;
    key.close();
    int ok = 1;
    for (int i = 0; i < got && ok; i++)
        ok = deletekey(subs[i]);
    delete[] subs;
    return ok;
}

int installr::deletevalues(keypath& key)
{
    int n = key.valuecount();
    if (!key.open(KEY_QUERY_VALUE)) {
        cannotopen(this, key);
        return 0;
    }
    typedef char name[maxpath];
    name* names = new (std::nothrow) name[n ? n : 1];
    if (!names) {
        key.close();
        nomemory();
        return 0;
    }
    int got = 0;
    while (got < n && key.valuename(got, names[got], maxpath))
        got++;
    key.close();
    int ok = 1;
    // Stops at the first failure; values deleted before it stay deleted and are in the log.
    for (int i = 0; i < got && ok; i++)
        ok = deletevalue(key, names[i]);
    delete[] names;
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

/*
 * Carries out registry operations on a key given as a root index and a path text. open and create
 * put a handle in key after closing any earlier one; the counting, value and exists calls open and
 * close through the same field. They therefore also close a key the caller had open, and must not
 * come between the steps of a subkey or valuename loop.
 */
#include "keypath.h"
#include "porttype.h"

#include <new>
#include <stdio.h>
#include <string.h>

namespace {

struct rootname {
    HKEY key;
    const char* shortname;
    const char* longname;
};

// The position in this table is the root index that the header's constants and stored keys use, so
// the order must stay.
const rootname roots[] = {
    { HKEY_LOCAL_MACHINE, "HKLM", "HKEY_LOCAL_MACHINE" },
    { HKEY_CLASSES_ROOT, "HKCR", "HKEY_CLASSES_ROOT" },
    { HKEY_CURRENT_USER, "HKCU", "HKEY_CURRENT_USER" },
    { HKEY_USERS, "HKUS", "HKEY_USERS" },
    { HKEY_CURRENT_CONFIG, "HKCF", "HKEY_CURRENT_CONFIG" },
};
const int nroots = sizeof roots / sizeof roots[0];

const rootname* rootof(int i)
{
    // set takes any root number unchecked; an unknown one is caught here as null.
    return i >= 0 && i < nroots ? &roots[i] : 0;
}

int named(char* buffer, int size, const char* root, const char* path)
{
    if (!buffer || size <= 0)
        return 0;
    int n = snprintf(buffer, size, "%s\\%s", root, path);
    buffer[size - 1] = 0;
    return n >= 0 && n < size;
}

}

int keyrootindex(const char* name)
{
    for (int i = 0; i < nroots; i++)
        if (!_stricmp(name, roots[i].shortname) || !_stricmp(name, roots[i].longname))
            return i;
    return -1;
}

keypath::keypath() : key(0), rootix(0)
{
    text[0] = 0;
}

keypath::keypath(int root, const char* path) : key(0), rootix(0)
{
    text[0] = 0;
    set(root, path);
}

// A copied handle would be closed by both destructors, so the copy starts with none.
keypath::keypath(const keypath& other) : strmsrcfix(), key(0), rootix(other.rootix)
{
    strcpy(text, other.text);
}

keypath& keypath::operator=(const keypath& other)
{
    if (this != &other) {
        // The open handle belongs to the old name and must go before the name changes.
        close();
        strcpy(text, other.text);
        rootix = other.rootix;
    }
    return *this;
}

keypath::~keypath()
{
    close();
}

int keypath::set(int root, const char* path)
{
    if (!copybounded(text, sizeof text, path))
        return 0;
    rootix = root;
    return 1;
}

HKEY keypath::roothkey() const
{
    const rootname* r = rootof(rootix);
    return r ? r->key : (HKEY)(intptr_t)-1;
}

int keypath::shortname(char* buffer, int size) const
{
    const rootname* r = rootof(rootix);
    return named(buffer, size, r ? r->shortname : "Unknown", text);
}

int keypath::longname(char* buffer, int size) const
{
    const rootname* r = rootof(rootix);
    return named(buffer, size, r ? r->longname : "Unknown", text);
}

int keypath::splitlast(char** position)
{
    // Ends the text at the last backslash, so "a\b\c" reads as "a\b" until unsplit puts it back at
    // the same position. The path must not be changed in between.
    char* p = strrchr(text, '\\');
    if (!p)
        return 0;
    *p = 0;
    *position = p;
    return 1;
}

void keypath::unsplit(char* position)
{
    *position = '\\';
}

int keypath::append(const char* name, char** oldend)
{
    size_t n = strlen(text);
    *oldend = text + n;
    // A key right below the root has no '\' in front.
    int sep = n > 0;
    // Adding "c" to "a\b" needs 3 + 1 + 1 characters, and the strict limit leaves room for the
    // terminator. The old end is handed out even on failure; writing the zero back there drops
    // separator and name together.
    if (n + sep + strlen(name) >= sizeof text)
        return 0;
    if (sep)
        text[n] = '\\';
    strcpy(text + n + sep, name);
    return 1;
}

void keypath::unappend(char* oldend)
{
    *oldend = 0;
}

int keypath::open(REGSAM access)
{
    close();
    HKEY k = 0;
    if (RegOpenKeyExA(roothkey(), text, 0, access, &k) != ERROR_SUCCESS)
        return 0;
    key = k;
    return 1;
}

int keypath::close()
{
    if (key)
        RegCloseKey(key);
    key = 0;
    return 1;
}

int keypath::exists()
{
    // A key that exists but may not be read also answers 0.
    int ok = open(KEY_READ);
    close();
    return ok;
}

int keypath::create()
{
    close();
    // The call takes its class as a non-const string, hence a writable array.
    char cls[] = "";
    HKEY k = 0;
    // An existing key is simply opened, and missing keys along the path are created too.
    if (RegCreateKeyExA(roothkey(), text, 0, cls, REG_OPTION_NON_VOLATILE, KEY_READ, 0, &k, 0)
        != ERROR_SUCCESS)
        return 0;
    key = k;
    return 1;
}

int keypath::remove()
{
    // Windows refuses to delete a key that still has subkeys.
    return RegDeleteKeyA(roothkey(), text) == ERROR_SUCCESS;
}

int keypath::subkeycount()
{
    if (!open(KEY_ENUMERATE_SUB_KEYS))
        return 0;
    int n = 0;
    for (;;) {
        char name[maxpath];
        // The call overwrites len with the name's length, so it is set afresh on each pass.
        DWORD len = sizeof name;
        if (RegEnumKeyExA(key, n, name, &len, 0, 0, 0, 0) != ERROR_SUCCESS)
            break;
        n++;
    }
    close();
    return n;
}

int keypath::subkey(int index, keypath* out)
{
    char name[maxpath];
    DWORD len = sizeof name;
    if (!key || RegEnumKeyExA(key, index, name, &len, 0, 0, 0, 0) != ERROR_SUCCESS)
        return 0;
    name[sizeof name - 1] = 0;
    char full[maxpath];
    // Right below the root the name stands alone, as a path must not begin with a backslash.
    int n = text[0] ? snprintf(full, sizeof full, "%s\\%s", text, name)
                    : snprintf(full, sizeof full, "%s", name);
    if (n < 0 || n >= (int)sizeof full)
        return 0;
    return out->set(rootix, full);
}

int keypath::valuecount()
{
    if (!open(KEY_QUERY_VALUE))
        return 0;
    int n = 0;
    char name[16384];   // the longest value name the registry allows
    // The count ends at the first failure, so a buffer too small for some name would end it early.
    while (valuename(n, name, sizeof name))
        n++;
    close();
    return n;
}

int keypath::valuename(int index, char* buffer, int size)
{
    if (!key || !buffer || size <= 0)
        return 0;
    DWORD len = (DWORD)size;
    if (RegEnumValueA(key, index, buffer, &len, 0, 0, 0, 0) != ERROR_SUCCESS)
        return 0;
    buffer[size - 1] = 0;
    return 1;
}

int keypath::setvalue(const char* name, DWORD type, DWORD size, const void* data)
{
    if (!open(KEY_SET_VALUE))
        return 0;
    int ok = RegSetValueExA(key, name, 0, type, (const BYTE*)data, size) == ERROR_SUCCESS;
    close();
    return ok;
}

int keypath::deletevalue(const char* name)
{
    if (!open(KEY_SET_VALUE))
        return 0;
    int ok = RegDeleteValueA(key, name) == ERROR_SUCCESS;
    close();
    return ok;
}

unsigned char* keypath::getraw(const char* name, DWORD* type, DWORD* size)
{
    if (!open(KEY_QUERY_VALUE))
        return 0;
    DWORD t = 0, n = 0;
    // The first query asks only for the size, the second fetches the data. If the value grew in
    // between, the second fails and the answer is null.
    if (RegQueryValueExA(key, name, 0, &t, 0, &n) != ERROR_SUCCESS) {
        close();
        return 0;
    }
    unsigned char* block = new (std::nothrow) unsigned char[n + 2];
    if (!block) {
        close();
        return 0;
    }
    DWORD got = n;
    if (RegQueryValueExA(key, name, 0, &t, block, &got) != ERROR_SUCCESS) {
        delete[] block;
        close();
        return 0;
    }
    // The zeros go after the bytes really received, which may be fewer than first announced.
    block[got] = 0;
    block[got + 1] = 0;
    close();
    *type = t;
    *size = got;
    return block;
}

int keypath::gettext(const char* name, char* buffer, int size)
{
    DWORD type = 0, n = 0;
    unsigned char* data = getraw(name, &type, &n);
    if (!data)
        return 0;
    int ok = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
    int answer = 0;
    if (ok && buffer && size > 0) {
        // Stops at the first zero but never beyond the data, which may lack one. With size 4,
        // "abc" is whole, while "abcd" becomes "abc" and answers textcut.
        size_t len = strnlen((const char*)data, n);
        answer = textwhole;
        if (len >= (size_t)size) {
            len = size - 1;
            answer = textcut;
        }
        memcpy(buffer, data, len);
        buffer[len] = 0;
    }
    delete[] data;
    return answer;
}

strmsrc** keypath::fieldtable()
{
    // One static table serves all objects and is bound anew on each call, so a result must be used
    // before fieldtable is called on another keypath.
    static strmsrcs pathfield;
    static strmsrci rootfield;
    static strmsrc* table[] = { &pathfield, &rootfield, 0 };
    pathfield.bind(text, sizeof text);
    rootfield.bind(rootix);
    return table;
}

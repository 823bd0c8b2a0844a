/*
 * Stores and fetches settings through the Windows profile calls, with every value kept as text.
 * The formatted writes meet in writev, which ends in iniwritestr; long and static reads go through
 * inireadstr. The variants with an integer key turn it into text and then take the same path as
 * the named ones.
 */
#include "inifile.h"

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>

namespace {

// A numeric key as text; an int always fits in 20 bytes.
struct numkey {
    char text[20];
    explicit numkey(int key) { snprintf(text, sizeof text, "%d", key); }
};

int writev(const abspath& path, const char* section, const char* key, const char* format, va_list ap)
{
    char value[iniformatsize];
    // vsnprintf answers the length the whole value needs, so 511 characters still fit and 512 are
    // refused.
    int n = vsnprintf(value, sizeof value, format, ap);
    if (n < 0 || n >= (int)sizeof value)
        return 0;   // a cut value would be stored as if it were whole
    return iniwritestr(path, section, key, value);
}

char staticbuf[inivaluesize];

}

int iniwritestr(const abspath& path, const char* section, const char* key, const char* value)
{
    // Windows takes a null value as an order to delete the key, and a null key as one to delete
    // the whole section.
    return WritePrivateProfileStringA(section, key, value, path.get()) != 0;
}

int iniwritef(const abspath& path, const char* section, const char* key, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = writev(path, section, key, format, ap);
    va_end(ap);
    return r;
}

int iniwriteint(const abspath& path, const char* section, const char* key, int n)
{
    return iniwritef(path, section, key, "%d", n);
}

int iniwritelong(const abspath& path, const char* section, const char* key, long n)
{
    return iniwritef(path, section, key, "%ld", n);
}

int inireadint(const abspath& path, const char* section, const char* key, int def)
{
    // The call returns an unsigned number; the cast brings a default such as -1 back as -1.
    return (int)GetPrivateProfileIntA(section, key, def, path.get());
}

int inireadstr(const abspath& path, const char* section, const char* key,
               char* buffer, const char* def, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    DWORD n = GetPrivateProfileStringA(section, key, def ? def : "", buffer, (DWORD)size, path.get());
    buffer[size - 1] = 0;
    // The count leaves out the terminator, so a value cut to 128 bytes answers 127, just like one
    // of exactly 127 characters.
    return (int)n;
}

long inireadlong(const abspath& path, const char* section, const char* key, long def)
{
    char buf[inivaluesize];
    // With an empty default, a missing key leaves nothing for sscanf to match and def is returned.
    // Only the start must be a number: "12abc" reads as 12, "abc" as def.
    inireadstr(path, section, key, buf, "", sizeof buf);
    long v;
    if (sscanf(buf, "%ld", &v) == 1)
        return v;
    return def;
}

const char* inireadstatic(const abspath& path, const char* section, const char* key)
{
    // A missing key yields an empty string, not null.
    inireadstr(path, section, key, staticbuf, "", sizeof staticbuf);
    return staticbuf;
}

int iniwritestrn(const abspath& path, const char* section, int key, const char* value)
{
    // The temporary numkey lives until the whole call has returned, so its text stays valid
    // throughout.
    return iniwritestr(path, section, numkey(key).text, value);
}

int iniwritefn(const abspath& path, const char* section, int key, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = writev(path, section, numkey(key).text, format, ap);
    va_end(ap);
    return r;
}

int iniwriteintn(const abspath& path, const char* section, int key, int n)
{
    return iniwriteint(path, section, numkey(key).text, n);
}

int iniwritelongn(const abspath& path, const char* section, int key, long n)
{
    return iniwritelong(path, section, numkey(key).text, n);
}

int inireadintn(const abspath& path, const char* section, int key, int def)
{
    return inireadint(path, section, numkey(key).text, def);
}

int inireadstrn(const abspath& path, const char* section, int key,
                char* buffer, const char* def, int size)
{
    return inireadstr(path, section, numkey(key).text, buffer, def, size);
}

long inireadlongn(const abspath& path, const char* section, int key, long def)
{
    return inireadlong(path, section, numkey(key).text, def);
}

const char* inireadstaticn(const abspath& path, const char* section, int key)
{
    return inireadstatic(path, section, numkey(key).text);
}

/*
 * Splits, joins and checks paths held as C strings, creates directories, and trims or formats
 * short texts. Splitting rests on dirlength, which accepts both separators and a bare drive
 * prefix; building rests on joinpath and copybounded, which refuse a result longer than 259
 * characters. makedirs works back from the wanted directory to one that exists, and uniquefile
 * tries numbered names through joinpath. The only state kept between calls is uniquefile's
 * counter.
 */
#include "fileops.h"
#include "fpath.h"

#include <windows.h>
#include <ctype.h>
#include <direct.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

namespace {

int isws(char c)
{
    // isspace is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    return isspace((unsigned char)c);
}

int issep(char c)
{
    return c == '\\' || c == '/';
}

// Length of the drive and directory part, the last separator included.
int dirlength(const char* p)
{
    int n = (int)strlen(p);
    // The last separator wins: "c:\a\b.txt" gives 5. Without one, "c:b.txt" gives 2 and "b.txt"
    // gives 0.
    for (int i = n - 1; i >= 0; i--)
        if (issep(p[i]))
            return i + 1;
    if (isalpha((unsigned char)p[0]) && p[1] == ':')
        return 2;
    return 0;
}

}

int addbackslash(char* buffer)
{
    size_t n = strlen(buffer);
    if (n == 0 || buffer[n - 1] == '\\')
        return 1;
    // The backslash and the terminator both need room, so 258 characters is the longest text that
    // can still grow.
    if (n + 1 >= (size_t)maxpath)
        return 0;
    buffer[n] = '\\';
    buffer[n + 1] = 0;
    return 1;
}

int nameext(const char* path, char* out)
{
    return copybounded(out, maxpath, path + dirlength(path));
}

int drivedir(const char* path, char* out)
{
    int n = dirlength(path);
    if (n >= maxpath) {
        out[0] = 0;
        return 0;
    }
    memcpy(out, path, n);
    out[n] = 0;
    // The root's separator goes too: "c:\x" leaves "c:" in out while 3 is returned. A trailing '/'
    // stays.
    if (n > 0 && out[n - 1] == '\\')
        out[n - 1] = 0;
    return n;
}

int hasdrive(const char* path)
{
    return isalpha((unsigned char)path[0]) && path[1] == ':';
}

int hasdir(const char* path)
{
    return strchr(path, '\\') != 0 || strchr(path, '/') != 0;
}

int joinpath(char* out, const char* dir, const char* name)
{
    size_t d = strlen(dir), n = strlen(name);
    // An empty dir adds no separator, so the name stands alone; "c:" and "x" give "c:\x".
    int slash = d > 0 && dir[d - 1] != '\\';
    if (d + slash + n >= (size_t)maxpath)
        return 0;
    char buf[maxpath];   // dir or name may be out itself
    memcpy(buf, dir, d);
    if (slash)
        buf[d] = '\\';
    memcpy(buf + d + slash, name, n + 1);
    memcpy(out, buf, d + slash + n + 1);
    return 1;
}

int replacename(char* path, const char* name)
{
    int d = dirlength(path);
    size_t n = strlen(name);
    if (d + n >= (size_t)maxpath)
        return 0;
    memmove(path + d, name, n + 1);
    return 1;
}

int fixdriveroot(const char* path, char* out)
{
    if (!copybounded(out, maxpath, path))
        return 0;
    if (hasdrive(out) && out[2] == 0) {
        out[2] = '\\';
        out[3] = 0;
    }
    return 1;
}

static int isdirectory(const char* p)
{
    DWORD a = GetFileAttributesA(p);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int makedirs(const char* path)
{
    char p[maxpath];
    // "c:" alone means the drive's current directory. The recursion below cuts "c:\a" to "c:", and
    // this call turns it back into the root.
    if (!fixdriveroot(path, p))
        return 2;
    if (_access(p, 2) == 0)
        return isdirectory(p) ? 1 : 2;   // a plain file of that name is no directory
    if (_mkdir(p) == 0)
        return 0;
    char* cut = strrchr(p, '\\');
    if (!cut)
        return 2;
    *cut = 0;
    // The cut is undone after the call because p is needed whole for the second attempt. Only a
    // parent created just now (0) makes that attempt worthwhile.
    int r = makedirs(p);
    *cut = '\\';
    if (r != 0)
        return 2;   // the parent was there already, so the first failure stands
    return _mkdir(p) == 0 ? 0 : 2;
}

int quotestr(char* out, int size, const char* text)
{
    int n = (int)strlen(text);
    // Two quotes and the terminator take three bytes, so a text of 5 needs a size of 8.
    if (n + 3 > size)
        return 0;
    out[0] = '"';
    memmove(out + 1, text, n);
    out[n + 1] = '"';
    out[n + 2] = 0;
    return 1;
}

int fullpathinplace(char* buffer)
{
    char full[maxpath];
    if (!_fullpath(full, buffer, sizeof full))
        return 0;
    // The buffer must hold 260 bytes, since the resolved path can be much longer than the text it
    // replaces.
    strcpy(buffer, full);
    return 1;
}

int uniquefile(const char* dir, const char* prefix, char* out)
{
    // One counter for the process; it stays on the name it handed out.
    static int counter = 0;
    for (; counter < 1000000; counter++) {
        char name[maxpath];
        // Counter 12345 with prefix "ab" gives "ab012.345". The file is not created here, so a
        // caller that does not create it gets the same name next time.
        int n = snprintf(name, sizeof name, "%s%03d.%03d", prefix, counter / 1000, counter % 1000);
        if (n < 0 || n >= (int)sizeof name || !joinpath(out, dir, name))
            return -1;
        if (_access(out, 0) != 0)
            return 0;
    }
    return -1;
}

int uniquefilein(const char* file, const char* prefix, char* out)
{
    char dir[maxpath];
    drivedir(file, dir);
    return uniquefile(dir, prefix, out);
}

int64_t filelength(const char* path)
{
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER n;
    int ok = GetFileSizeEx(h, &n);
    CloseHandle(h);
    return ok ? (int64_t)n.QuadPart : 0;
}

int sprintfint(char* out, int size, const char* format, int n)
{
    // snprintf answers the length it wanted, so r equal to size already means the last character
    // was cut off.
    int r = snprintf(out, size, format, n);
    return r >= 0 && r < size ? r : -1;
}

int isblank(const char* text)
{
    return *skipblanks(text) == 0;
}

const char* skipblanks(const char* text)
{
    while (*text && isws(*text))
        text++;
    return text;
}

int firstnonblank(const char* text, char* c)
{
    const char* p = skipblanks(text);
    if (!*p)
        return 0;
    *c = *p;
    return 1;
}

int trimcopy(const char** start, const char* end, char* out, int size)
{
    const char* s = *start;
    while (s <= end && *s && isws(*s))
        s++;
    *start = s;
    const char* e = end;
    while (e >= s && isws(*e))
        e--;
    // For blank text s stops at end + 1 and e stays at end, giving n = 0 and an empty result.
    int n = (int)(e - s + 1);
    if (n < 0)
        n = 0;
    if (n >= size)
        return 0;
    memmove(out, s, n);
    out[n] = 0;
    return 1;
}

int fileholder::close()
{
    if (!file)
        return 1;
    int r = fclose(file);
    // Cleared even when fclose fails: the stream is gone either way, and the destructor calls
    // close again.
    file = 0;
    return r == 0;
}

#include "upgrade.h"

#include <ctype.h>
#include <string.h>
#include <windows.h>

void upconvusagebox()
{
    MessageBoxA(NULL, "Usage: upconv <path to v2.2 inf file>", NULL, MB_OK);
}

namespace {

// The command line as the absolute path of an existing file or directory, or
// of a bare drive; 0 when it is none of them or does not fit a path.
int oldpath(const char* cmdline, char full[MAX_PATH])
{
    // Windows and Wine put a path with blanks in quotes; the quotes are not
    // part of it.
    char line[MAX_PATH];
    size_t n = strlen(cmdline);
    if (n >= 2 && cmdline[0] == '"' && cmdline[n - 1] == '"') {
        cmdline++;
        n -= 2;
    }
    if (n == 0 || n >= sizeof line)
        return 0;
    memcpy(line, cmdline, n);
    line[n] = 0;
    DWORD got = GetFullPathNameA(line, MAX_PATH, full, NULL);
    if (got == 0 || got >= MAX_PATH)
        return 0;
    size_t len = strlen(full);
    if (len > 0 && full[len - 1] == '\\')
        full[--len] = 0;
    if (len == 2 && isalpha((unsigned char)full[0]) && full[1] == ':')
        return 1;
    return GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES;
}

// The old file's folder with "v30.inf"; 0 when it does not fit a path.
int outpath(const char* old, char out[MAX_PATH])
{
    static const char name[] = "v30.inf";
    const char* cut = strrchr(old, '\\');
    size_t keep = cut ? (size_t)(cut - old) + 1 : (old[0] && old[1] == ':' ? 2 : 0);
    if (keep + sizeof name > MAX_PATH)
        return 0;
    memcpy(out, old, keep);
    memcpy(out + keep, name, sizeof name);
    return 1;
}

}

int upconvrun(const char* cmdline, zqdoc22& old, zqdoc& doc)
{
    char full[MAX_PATH], out[MAX_PATH];
    if (!cmdline || !oldpath(cmdline, full)) {
        upconvusagebox();
        return upconvusage;
    }
    int r = old.read(full);
    if (r != zqdoc22::readok)
        return r == zqdoc22::readnomem ? upconvnomem : upconvbad;
    if (!outpath(full, out) || !upgrade(old, doc, out))
        return upconvbad;
    return doc.save() ? upconvok : upconvsavefail;
}

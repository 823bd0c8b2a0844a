#include "upgrade.h"

#include <ctype.h>
#include <string>
#include <string.h>
#include <windows.h>

namespace {

const char usagetext[] = "Usage: upconv <path to v2.2 inf file>";

}

void upconvbox(const char* text)
{
    MessageBoxA(NULL, text, NULL, MB_OK);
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

// The output would replace the old file: the same path once resolved (in
// any case), or the same file reached through a link or another spelling.
int isinput(const char* full, const char* out)
{
    return samepathtext(full, out) || conpath(full).sameas(conpath(out));
}

// At most this many left-out records are named one by one.
enum { maxnamed = 20 };

void tellleftout(upconvtell tell, const char* full, const char* out, const upnotes& notes)
{
    std::string t = std::string(full) + " was converted into " + out + " without these records:";
    size_t n = notes.leftout.size();
    for (size_t i = 0; i < n && i < maxnamed; i++)
        t += "\n" + notes.leftout[i];
    if (n > maxnamed)
        t += "\nand " + std::to_string(n - maxnamed) + " more for the same reason";
    tell(t.c_str());
}

}

int upconvrun(const char* cmdline, zqdoc22& old, zqdoc& doc, upconvtell tell)
{
    char full[MAX_PATH], out[MAX_PATH];
    if (!cmdline || !oldpath(cmdline, full)) {
        tell(usagetext);
        return upconvusage;
    }
    int haveout = outpath(full, out);
    if (haveout && isinput(full, out)) {
        std::string t = std::string("Unable to convert ") + full
            + ": the converted project \"v30.inf\" would replace it. Rename the old project"
              " and convert it again.";
        tell(t.c_str());
        return upconvself;
    }
    int r = old.read(full);
    if (r != zqdoc22::readok)
        return r == zqdoc22::readnomem ? upconvnomem : upconvbad;
    if (!haveout)
        return upconvbad;
    upnotes notes;
    r = upgrade(old, doc, out, &notes);
    if (r == upconvtoolong) {
        std::string t = std::string("Unable to convert ") + full + ": " + notes.toolong
            + ", and a text of a current project holds at most 65,535 bytes.";
        tell(t.c_str());
    }
    if (r != upconvok)
        return r;
    if (!doc.save())
        return upconvsavefail;
    if (notes.leftout.empty())
        return upconvok;
    tellleftout(tell, full, out, notes);
    return upconvleftout;
}

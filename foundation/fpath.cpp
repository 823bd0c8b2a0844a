#include "fpath.h"
#include "check.h"
#include "fileops.h"

#include <ctype.h>
#include <direct.h>
#include <io.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

int copybounded(char* buffer, int size, const char* text)
{
    if (!text)
        text = "";
    size_t n = strlen(text);
    // The terminator needs a byte, so a size of 260 takes at most 259 characters.
    if (!buffer || size <= 0 || n >= (size_t)size)
        return 0;
    // memmove, because text may lie inside buffer, as when a path is set from a part of itself.
    memmove(buffer, text, n + 1);
    return 1;
}

int stcpath::set(const char* text)
{
    return copybounded(buf, sizeof buf, text);
}

int borpath::set(const char* text)
{
    return copybounded(buf, cap, text);
}


namespace {

// The path's text in a buffer of the caller's; 0 when it is too long to hold.
struct pathbuf {
    char t[maxpath];
    int ok;
    // A refused copy leaves t unwritten, so it is made empty here; callers still have to test ok
    // to tell this from an empty path.
    explicit pathbuf(const abspath& p) { ok = copybounded(t, sizeof t, p.get()); if (!ok) t[0] = 0; }
    explicit pathbuf(const char* p) { ok = copybounded(t, sizeof t, p); if (!ok) t[0] = 0; }
};

int issep(char c)
{
    return c == '\\' || c == '/';
}

// Offset of the file name: past the last separator or the drive's colon.
int nameoffset(const char* p)
{
    int n = (int)strlen(p);
    // A colon ends the directory part as well: "c:x.txt" gives 2, "c:\a\x.txt" gives 5, and a text
    // ending in a separator gives its full length.
    for (int i = n - 1; i >= 0; i--)
        if (issep(p[i]) || p[i] == ':')
            return i + 1;
    return 0;
}

// Offset of the extension's '.' within the name, or the text's length.
int extoffset(const char* p)
{
    int name = nameoffset(p);
    // Searching from the name on keeps a dot in a directory from counting: "c:\a.b\x" has no
    // extension and gives 8. Of several dots the last counts, so "a.tar.gz" gives 5.
    const char* dot = strrchr(p + name, '.');
    return dot ? (int)(dot - p) : (int)strlen(p);
}

int isuncpath(const char* t)
{
    // Two backslashes, a server name and one more backslash are required: "\\srv\share" qualifies,
    // "\\srv" does not.
    if (t[0] != '\\' || t[1] != '\\' || t[2] == 0 || t[2] == '\\')
        return 0;
    return strchr(t + 2, '\\') != 0;
}

int isrootpath(const char* t)
{
    // Only the bare spelling is a root here; "c:\" with its backslash is not, which is why other
    // methods strip it.
    if (isalpha((unsigned char)t[0]) && t[1] == ':' && t[2] == 0)
        return 1;
    if (!isuncpath(t))
        return 0;
    const char* share = strchr(t + 2, '\\') + 1;
    // The share must be named and be the last part: "\\srv\share" is a root, "\\srv\" and
    // "\\srv\share\" are not.
    return *share && !strchr(share, '\\');
}

int isdirectory(const char* t)
{
    DWORD a = GetFileAttributesA(t);
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Set a text formatted into size bytes; 0 when it would not fit.
int setformatted(varpath* out, int size, const char* format, va_list ap)
{
    // size must not exceed this buffer; the callers pass 260 or 1024. The text is complete before
    // set runs, so arguments may point into the target's own text.
    char buf[1024];
    int n = vsnprintf(buf, size, format, ap);
    if (n < 0 || n >= size)
        return 0;
    return out->set(buf);
}

// Set a formatted text; 0 when it would not fit in a path.
int setbounded(varpath* out, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = setformatted(out, maxpath, format, ap);
    va_end(ap);
    return r;
}

char sharedtext[maxpath];

}

const char* abspath::text() const
{
    if (!copybounded(sharedtext, sizeof sharedtext, get()))
        sharedtext[0] = 0;
    return sharedtext;
}

int abspath::isempty() const
{
    return get()[0] == 0;
}

int abspath::isunc() const
{
    return isuncpath(get());
}

int abspath::isroot() const
{
    return isrootpath(get());
}

int abspath::exists() const
{
    pathbuf p(*this);
    if (!p.ok || !p.t[0])
        return 0;
    // A text spelled as a root counts as existing without asking the disk; makedirs relies on this
    // to end its climb.
    return isrootpath(p.t) || _access(p.t, 0) == 0;
}

int abspath::writable() const
{
    pathbuf p(*this);
    return p.ok && p.t[0] && _access(p.t, 2) == 0;
}

int abspath::access(int mode) const
{
    pathbuf p(*this);
    if (!p.ok)
        return -1;
    return _access(p.t, mode);
}

int abspath::isdir() const
{
    pathbuf p(*this);
    return p.ok && p.t[0] && isdirectory(p.t);
}

int abspath::getattr(int* attributes) const
{
    pathbuf p(*this);
    DWORD a = p.ok && p.t[0] ? GetFileAttributesA(p.t) : INVALID_FILE_ATTRIBUTES;
    if (a == INVALID_FILE_ATTRIBUTES)
        return -1;
    *attributes = (int)a;
    return 0;
}

int abspath::setattr(int attributes) const
{
    pathbuf p(*this);
    if (!p.ok || !p.t[0] || !SetFileAttributesA(p.t, (DWORD)attributes))
        return -1;
    return 0;
}

int abspath::hasfiles() const
{
    char pattern[maxpath];
    // On Windows "*.*" also matches names without a dot.
    if (!joinpath(pattern, get(), "*.*"))
        return 0;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int found = 0;
    do {
        // Subdirectories list "." and ".." even when empty, so these two do not count. The loop
        // stops at the first other entry, file or directory.
        if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, ".."))
            found = 1;
    } while (!found && FindNextFileA(h, &fd));
    FindClose(h);
    return found;
}

int abspath::hasext(const char* ext) const
{
    check("FPATH", 913, ext[0] == '.');
    const char* t = get();
    size_t nt = strlen(t), ne = strlen(ext);
    // The path must be longer than the extension: "a.dll" matches ".dll" from offset 1, but a path
    // that is just ".dll" does not.
    return nt > ne && _stricmp(t + nt - ne, ext) == 0;
}

int abspath::isdll() const { return hasext(".dll"); }
int abspath::isocx() const { return hasext(".ocx"); }
int abspath::isvbx() const { return hasext(".vbx"); }

void foldcase(char* text, int n)
{
    if (n > 0)
        CharLowerBuffA(text, (DWORD)n);
}

void folded(const char* text, std::string* out)
{
    out->assign(text);
    if (!out->empty())
        foldcase(&(*out)[0], (int)out->size());
}

int samepathtext(const char* a, const char* b)
{
    std::string fa, fb;
    folded(a, &fa);
    folded(b, &fb);
    return fa == fb;
}

int abspath::equals(const abspath& other) const
{
    return samepathtext(get(), other.get());
}

// The volume and file index of an existing file or directory; 0 when it
// cannot be opened.
static int fileid(const char* path, BY_HANDLE_FILE_INFORMATION* info)
{
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int ok = GetFileInformationByHandle(h, info);
    CloseHandle(h);
    return ok;
}

int abspath::sameas(const abspath& other) const
{
    pathbuf a(*this), b(other);
    BY_HANDLE_FILE_INFORMATION ia, ib;
    if (!a.ok || !b.ok || !fileid(a.t, &ia) || !fileid(b.t, &ib))
        return 0;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh
        && ia.nFileIndexLow == ib.nFileIndexLow;
}

const char* abspath::under(const abspath& base) const
{
    const char* t = get();
    size_t n = strlen(base.get());
    if (strlen(t) < n)
        return 0;
    std::string ft, fb;
    folded(t, &ft);
    folded(base.get(), &fb);
    if (ft.compare(0, n, fb) != 0)
        return 0;
    if (t[n] != '\\' && t[n] != 0)
        return 0;
    return t + n;
}

int64_t abspath::size() const
{
    pathbuf p(*this);
    if (!p.ok)
        return -1;
    HANDLE h = CreateFileA(p.t, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    LARGE_INTEGER n;
    int ok = GetFileSizeEx(h, &n);
    CloseHandle(h);
    return ok ? (int64_t)n.QuadPart : -1;
}

int abspath::drive() const
{
    const char* t = get();
    check("FPATH", 495, !isuncpath(t));
    // "D:\x" gives 3. The path has to start with its drive letter for the number to mean anything.
    return tolower((unsigned char)t[0]) - 'a';
}

int64_t abspath::findbytes(const char* bytes) const
{
    pathbuf p(*this);
    if (!p.ok)
        return -1;
    HANDLE h = CreateFileA(p.t, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    // Read in blocks; the last n - 1 bytes of a block are kept in front of the
    // next one so that a match across the boundary is found.
    const int block = 65536;
    // The pattern ends at its first zero byte, so it cannot contain one.
    size_t n = strlen(bytes);
    // Room for a full block behind the n - 1 bytes carried over.
    char* buf = new char[block + n];
    size_t have = 0;
    int64_t base = 0;   // file offset of buf[0]
    int64_t found = -1;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf + have, block, &got, 0))
            break;
        have += got;
        if (have >= n) {
            for (size_t i = 0; i + n <= have; i++)
                if (memcmp(buf + i, bytes, n) == 0) {
                    // Offsets in buf become file offsets by adding base, which moves forward with
                    // each carry-over.
                    found = base + (int64_t)i;
                    break;
                }
        }
        // This is tested after the search, so the last bytes of the file have been looked at when
        // got is 0.
        if (found >= 0 || got == 0)
            break;
        // With n = 3, a first read of 65536 bytes keeps 2 and moves base to 65534; a match at
        // index 1 after the next read is then at file offset 65535. Keeping n bytes or more could
        // find the same match twice.
        size_t keep = n > 0 ? n - 1 : 0;
        if (have > keep) {
            memmove(buf, buf + have - keep, keep);
            base += (int64_t)(have - keep);
            have = keep;
        }
    }
    delete[] buf;
    CloseHandle(h);
    return found;
}

int abspath::copyto(char* buffer) const
{
    return copybounded(buffer, maxpath, get());
}

int abspath::parent(varpath* out) const
{
    pathbuf p(*this);
    // A root has no parent. This ends loops and recursions that climb by calling parent.
    if (!p.ok || isrootpath(p.t))
        return 0;
    // A '/' is the cutting point only when the text has no backslash at all. "c:\a" gives "c:",
    // and a bare name gives 0.
    char* cut = strrchr(p.t, '\\');
    if (!cut)
        cut = strrchr(p.t, '/');
    if (!cut)
        return 0;
    *cut = 0;
    return out->set(p.t);
}

int abspath::dir(varpath* out) const
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    char d[maxpath];
    // Unlike parent, a bare name succeeds here with an empty directory, and "c:x" gives "c:".
    drivedir(p.t, d);
    return out->set(d);
}

int abspath::name(varpath* out) const
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    return out->set(p.t + nameoffset(p.t));
}

int abspath::nameto(char* buffer) const
{
    const char* t = get();
    return copybounded(buffer, maxpath, t + nameoffset(t));
}

int abspath::root(varpath* out, int withslash) const
{
    stcpath r;
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    if (isuncpath(p.t)) {
        r.set(p.t);
        stcpath up;
        // "\\srv\share\a\b" loses one part per turn until "\\srv\share" is left.
        while (!r.isroot() && r.parent(&up))
            r.set(up.get());
    } else if (isalpha((unsigned char)p.t[0]) && p.t[1] == ':') {
        char d[3] = { p.t[0], ':', 0 };
        r.set(d);
    }
    check("FPATH", 627, !r.isempty());
    // A path with neither share nor drive has no root; the n - 1 indexes below also depend on a
    // text that is not empty.
    if (r.isempty())
        return 0;
    char t[maxpath];
    strcpy(t, r.get());
    size_t n = strlen(t);
    if (withslash) {
        if (t[n - 1] != '\\' && !addbackslash(t))
            return 0;
    } else if (t[n - 1] == '\\') {
        t[n - 1] = 0;
    }
    return out->set(t);
}

int abspath::fullpath(varpath* out) const
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    // A share path is passed on as it stands, without resolving "." or ".." parts.
    if (isuncpath(p.t))
        return out->set(p.t);
    char full[maxpath];
    if (!_fullpath(full, p.t, sizeof full))
        return 0;
    size_t n = strlen(full);
    // The root comes back from the system as "c:\" and is stored as "c:", the spelling isroot
    // recognises.
    if (n > 0 && full[n - 1] == '\\')
        full[n - 1] = 0;
    return out->set(full);
}

int abspath::relative(const abspath& base, varpath* out) const
{
    pathbuf cur(*this), b(base);
    if (!cur.ok || !b.ok)
        return 0;
    // A base given with its trailing '\' (c:\, c:\app\) names the same directory.
    size_t nb = strlen(b.t);
    if (nb > 0 && b.t[nb - 1] == '\\')
        b.t[nb - 1] = 0;
    char rel[maxpath] = "";
    for (;;) {
        if (samepathtext(cur.t, b.t))
            return out->set(rel);
        if (!cur.t[0] || isrootpath(cur.t))
            return 0;
        int at = nameoffset(cur.t);
        char joined[maxpath];
        if (rel[0]) {
            if (!joinpath(joined, cur.t + at, rel))
                return 0;
        } else {
            strcpy(joined, cur.t + at);
        }
        strcpy(rel, joined);
        // Step up to the directory; a drive's colon stays with it.
        if (at > 0 && issep(cur.t[at - 1]))
            at--;
        cur.t[at] = 0;
    }
}

int abspath::remove() const
{
    pathbuf p(*this);
    return p.ok && DeleteFileA(p.t) != 0;
}

int abspath::rename(const abspath& to) const
{
    // Each path in a buffer of its own: the two must never share one.
    pathbuf from(*this), dest(to);
    return from.ok && dest.ok && ::rename(from.t, dest.t) == 0;
}

int abspath::renamein(const char* from, const char* to) const
{
    char cwd[maxpath];
    if (!_getcwd(cwd, sizeof cwd))
        return 0;
    // Relative names must not be renamed in whatever directory happens to be current.
    if (!chdir())
        return 0;
    // The current directory belongs to the whole process, so it is put back whether or not the
    // rename worked. Code in other threads that uses relative names would see the change in
    // between.
    int r = ::rename(from, to);
    conpath(cwd).chdir();
    return r == 0;
}

int abspath::chdir() const
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    if (isuncpath(p.t))
        check("FPATH", 776, 0);
    else if (isalpha((unsigned char)p.t[0]) && p.t[1] == ':')
        if (_chdrive(toupper((unsigned char)p.t[0]) - 'A' + 1) != 0)
            return 0;
    return _chdir(p.t) == 0;
}

int abspath::mkdir() const
{
    pathbuf p(*this);
    if (!p.ok || !p.t[0])
        return 2;
    // Only the last part is created below; a missing parent makes _mkdir fail and the answer 2.
    if (exists())
        return isrootpath(p.t) || isdirectory(p.t) ? 1 : 2;   // a plain file is no directory
    return _mkdir(p.t) == 0 ? 0 : 2;
}

int abspath::makedirs() const
{
    pathbuf p(*this);
    if (!p.ok || !p.t[0])
        return 2;
    if (exists())
        return isrootpath(p.t) || isdirectory(p.t) ? 1 : 2;
    stcpath up;
    if (!parent(&up))
        return mkdir();
    // The climb ends at the first ancestor that exists, and the levels are then created on the way
    // back. For "c:\a\b" with neither directory present, "c:" answers 1, then "c:\a" and "c:\a\b"
    // are made and the result is 0.
    int r = up.makedirs();
    if (r == 2)
        return 2;
    return mkdir();
}

int abspath::rmdir() const
{
    pathbuf p(*this);
    // _rmdir removes only an empty directory.
    return p.ok && p.t[0] && _rmdir(p.t) == 0;
}

int abspath::truncate(int64_t n) const
{
    pathbuf p(*this);
    if (!p.ok || n < 0)
        return 0;
    HANDLE h = CreateFileA(p.t, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER at;
    at.QuadPart = n;
    // The end of the file is set at n, so an n beyond the present length makes the file longer.
    int ok = SetFilePointerEx(h, at, 0, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return ok;
}

int abspath::findfirst(findrec* r) const
{
    pathbuf p(*this);
    // The path's text is the search pattern. A failed search stores the invalid handle, so
    // findnext and findclose may still be called on the record.
    r->handle = p.ok ? FindFirstFileA(p.t, &r->data) : INVALID_HANDLE_VALUE;
    return r->handle != INVALID_HANDLE_VALUE;
}

int abspath::findnext(findrec* r) const
{
    return r->handle != INVALID_HANDLE_VALUE && FindNextFileA(r->handle, &r->data);
}

int abspath::findclose(findrec* r) const
{
    if (r->handle != INVALID_HANDLE_VALUE)
        FindClose(r->handle);
    // Marking the record closed lets findclose be called again without closing the handle twice.
    r->handle = INVALID_HANDLE_VALUE;
    return 1;
}

// ---- producing paths

int varpath::joinpaths(const abspath& dir, const abspath& name)
{
    return join(dir.get(), name.get());
}

int varpath::join(const char* dir, const char* name)
{
    // The result is built apart from the path, so dir or name may be this path's own text.
    char buf[maxpath];
    if (!joinpath(buf, dir, name))
        return 0;
    return set(buf);
}

int varpath::setdir(const char* dir)
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    // The name is taken from the copy, not from get, and a dir with or without a trailing
    // backslash gives the same result.
    return join(dir, p.t + nameoffset(p.t));
}

int varpath::setdirpath(const abspath& dir)
{
    pathbuf d(dir);
    return d.ok && setdir(d.t);
}

int varpath::setname(const char* name)
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    // The directory part keeps its separator or colon: "c:\a\b.txt" with "x" becomes "c:\a\x". The
    // texts are arguments of the format, so a '%' in them is taken literally.
    return setbounded(this, "%.*s%s", nameoffset(p.t), p.t, name);
}

int varpath::setnamepath(const abspath& name)
{
    pathbuf n(name);
    return n.ok && setname(n.t);
}

int varpath::addtoname(const char* suffix)
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    int at = extoffset(p.t);
    // The suffix goes in front of the extension: "c:\a.txt" with "_1" splits at 4 and becomes
    // "c:\a_1.txt".
    return setbounded(this, "%.*s%s%s", at, p.t, suffix, p.t + at);
}

int varpath::setext(const char* ext)
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    // "bak" and ".bak" both turn "a.txt" into "a.bak". An empty ext leaves the dot, "a."; dropext
    // removes it too.
    return setbounded(this, ext[0] == '.' ? "%.*s%s" : "%.*s.%s", extoffset(p.t), p.t, ext);
}

int varpath::dropext()
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    p.t[extoffset(p.t)] = 0;
    return set(p.t);
}

int varpath::setextchar(char c)
{
    pathbuf p(*this);
    if (!p.ok)
        return 0;
    int at = extoffset(p.t);
    size_t n = strlen(p.t);
    // A three-character extension has its last character replaced, so "a.txt" with '_' becomes
    // "a.tx_". Otherwise the character is added: "a.c" becomes "a.c_" and "a" becomes "a._".
    if (p.t[at] == '.' && n - at == 4) {
        p.t[n - 1] = c;
        return set(p.t);
    }
    return setbounded(this, p.t[at] == '.' ? "%s%c" : "%s.%c", p.t, c);
}

int varpath::printf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // The limit is 1024 rather than maxpath because a dynpath can hold more than 259 characters;
    // set refuses what the other kinds cannot take.
    int r = setformatted(this, 1024, format, ap);
    va_end(ap);
    return r;
}

int varpath::setdrive(int n)
{
    // The inverse of drive: 0 to 25 stand for a to z, so 2 gives "c:".
    if (n < 0 || n > 25)
        return 0;
    const char t[3] = { (char)('a' + n), ':', 0 };
    return set(t);
}

int varpath::setdriveroot(int n)
{
    if (n < 0 || n > 25)
        return 0;
    const char t[4] = { (char)('a' + n), ':', '\\', 0 };
    return set(t);
}

int varpath::setmodule()
{
    char buf[maxpath];
    DWORD n = GetModuleFileNameA(0, buf, sizeof buf);
    // A cut-off name is reported by a length equal to the buffer size, so only a smaller one is a
    // complete path.
    if (n == 0 || n >= sizeof buf)
        return 0;
    return set(buf);
}

int varpath::setmoduledir()
{
    stcpath m;
    return m.setmodule() && m.dir(this);
}

int varpath::setcwd()
{
    char buf[maxpath];
    return _getcwd(buf, sizeof buf) && set(buf);
}

int varpath::setwindir()
{
    char buf[maxpath];
    UINT n = GetWindowsDirectoryA(buf, sizeof buf);
    // When the buffer is too small the call answers the size it needs and gives no usable text,
    // hence the upper test.
    if (n == 0 || n >= sizeof buf)
        return 0;
    return set(buf);
}

int varpath::longname()
{
    pathbuf p(*this);
    WIN32_FIND_DATAA fd;
    // The search is used to look the name up on disk, so the file must exist. Only the last part
    // is replaced; the directories above keep their spelling.
    HANDLE h = p.ok ? FindFirstFileA(p.t, &fd) : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(h);
    return setname(fd.cFileName);
}

int varpath::shortname()
{
    pathbuf p(*this);
    WIN32_FIND_DATAA fd;
    HANDLE h = p.ok ? FindFirstFileA(p.t, &fd) : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(h);
    if (!fd.cAlternateFileName[0])
        return 1;   // the name is its own short form
    return setname(fd.cAlternateFileName);
}

int varpath::shortpath()
{
    // Ends the recursion, which converts one part of the path per level.
    if (isroot())
        return 1;
    // The last part is converted in a copy. This path stays as it was until the end, so parent
    // below still works on the original and a failure changes nothing.
    stcpath last(get());
    if (!last.shortname())
        return 0;
    stcpath up;
    if (!parent(&up))
        return set(last.get());   // a bare name: nothing above it to convert
    if (!up.shortpath())
        return 0;
    const char* t = last.get();
    // Only the converted name is taken from last, since its directories are still in the old
    // spelling.
    return join(up.get(), t + nameoffset(t));
}

int varpath::uniquename(const abspath& dir, const char* prefix)
{
    pathbuf d(dir);   // dir may be this very path
    if (!d.ok)
        return 0;
    // Counting starts at 0 on each call, so the lowest free number wins; n = 12345 with prefix
    // "ab" gives "ab012.345". Each candidate is stored in this path, so after a failure the path
    // no longer has its old text.
    for (int n = 0; n < 1000000; n++) {
        char name[maxpath];
        int k = snprintf(name, sizeof name, "%s%03d.%03d", prefix, n / 1000, n % 1000);
        if (k < 0 || k >= (int)sizeof name || !join(d.t, name))
            return 0;
        if (!exists())
            return 1;
    }
    return 0;
}

int varpath::uniquenamenear(const abspath& file, const char* prefix)
{
    stcpath d;
    // A separate object holds the directory, because uniquename overwrites this path with its
    // first candidate.
    return file.dir(&d) && uniquename(d, prefix);
}

int varpath::tempbeside(const abspath& file)
{
    pathbuf f(file);    // file may be this very path
    if (!f.ok)
        return 0;
    size_t cut = (size_t)nameoffset(f.t), len = strlen(f.t);
    size_t n = len - cut;
    if (n == 0)
        return 0;
    // Up to 12 characters: "~zq" and random letters, or as many as the name has.
    if (n > 12)
        n = 12;
    static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16) ^ (unsigned)(uintptr_t)this;
    for (int tries = 0; tries < 500; tries++) {
        char tmp[maxpath];
        memcpy(tmp, f.t, cut);
        char* name = tmp + cut;
        size_t fixed = n >= 4 ? 3 : n >= 2 ? 1 : 0;
        memcpy(name, "~zq", fixed);
        for (size_t i = fixed; i < n; i++) {
            seed = seed * 1103515245u + 12345u;
            name[i] = letters[(seed >> 16) % 36];
        }
        name[n] = 0;
        if (samepathtext(tmp, f.t))
            continue;
        HANDLE h = CreateFileA(tmp, GENERIC_WRITE, 0, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            if (set(tmp))
                return 1;
            DeleteFileA(tmp);
            return 0;
        }
        DWORD e = GetLastError();
        if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS && e != ERROR_ACCESS_DENIED)
            return 0;
    }
    return 0;
}

int varpath::makebackup(const abspath& source)
{
    if (!set(source.get()))
        return 0;
    // Only a free name is chosen; nothing is copied. "c:\a.txt" gives "c:\a.bak", or if that
    // exists the first free one of "c:\a.000" to "c:\a.999".
    if (!setext("bak"))
        return 0;
    if (!exists())
        return 1;
    for (int n = 0; n < 1000; n++) {
        char ext[8];
        snprintf(ext, sizeof ext, "%03d", n);
        if (!setext(ext))
            return 0;
        if (!exists())
            return 1;
    }
    return 0;
}

int varpath::setsysdir()
{
    // The directory Windows proposes for a shared file of a name that exists nowhere.
    char cur[maxpath] = "", dest[maxpath] = "";
    // Both sizes are passed by address and can be changed by the call, so they cannot be
    // constants.
    UINT ncur = sizeof cur, ndest = sizeof dest;
    char name[] = "98Lx28.$$$", windir[] = "", appdir[] = "c:\\";
    VerFindFileA(VFFF_ISSHAREDFILE, name, windir, appdir, cur, &ncur, dest, &ndest);
    dest[sizeof dest - 1] = 0;
    // The call's own result is not looked at. dest starts out empty, so an empty text here means
    // that no directory was proposed.
    if (!dest[0])
        return 0;
    return set(dest);
}

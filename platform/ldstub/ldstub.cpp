// The loader at the front of "install.exe". It finds where its own image ends,
// reads the package header there and checks it and every piece's check sum
// against the file, then either unpacks the pieces into a folder
// ("/extract DIR") or unpacks them into a fresh temporary folder, starts the
// installer with the catalogue's path, waits for it and removes the folder.
// A damaged package is refused before any of it is written or loaded, never
// run. Pieces are written under temporary names and take their own names only
// when all of them are whole, so that a refused extraction leaves its folder
// as it was.
#include <windows.h>
#include <stdio.h>
#include <stdarg.h>
#include <string.h>

#include "errout.h"
#include "zqhead.h"
#include "zunpack.h"

static const char title[] = "Setup";

// Messages go to the standard error when the loader was started with one
// (a console or a pipe), else to a message box.
static void say(const char* format, ...)
{
    char text[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    errout(text, title);
}

// The end of the loader's own image: the end of its furthest section, or of
// a symbol table when one was left in. 0 when the headers make no sense.
static uint64_t imagelength(FILE* f, uint64_t filesize)
{
    unsigned char dos[64];
    if (fseek(f, 0, SEEK_SET) || fread(dos, 1, sizeof dos, f) != sizeof dos || dos[0] != 'M' || dos[1] != 'Z')
        return 0;
    uint32_t pe = zqget4(dos + 0x3c);
    unsigned char nt[24];
    if (pe > filesize || fseek(f, pe, SEEK_SET) || fread(nt, 1, sizeof nt, f) != sizeof nt
        || memcmp(nt, "PE\0\0", 4) != 0)
        return 0;
    unsigned nsections = nt[6] | nt[7] << 8;
    uint32_t symtab = zqget4(nt + 12);
    uint32_t nsyms = zqget4(nt + 16);
    unsigned optsize = nt[20] | nt[21] << 8;
    uint64_t end = 0;
    if (fseek(f, pe + 24 + optsize, SEEK_SET))
        return 0;
    for (unsigned i = 0; i < nsections; i++) {
        unsigned char sh[40];
        if (fread(sh, 1, sizeof sh, f) != sizeof sh)
            return 0;
        uint64_t e = (uint64_t)zqget4(sh + 20) + zqget4(sh + 16);
        if (zqget4(sh + 16) && e > end)
            end = e;
    }
    if (symtab) {
        uint64_t strings = (uint64_t)symtab + (uint64_t)nsyms * 18;
        unsigned char n4[4];
        if (fseek(f, (long)strings, SEEK_SET) || fread(n4, 1, 4, f) != 4)
            return 0;
        if (strings + zqget4(n4) > end)
            end = strings + zqget4(n4);
    }
    return end <= filesize ? end : 0;
}

struct package {
    char self[MAX_PATH] = "";
    FILE* file = 0;
    uint64_t start = 0;         // of the icon, right after the header
    zqhead head;
    ~package() { if (file) fclose(file); }
};

static const char* const piecenames[zqpieces] = { "icon", "decompressor", "installer", "catalogue" };
// The file each piece is extracted to.
static const char* const piecefiles[zqpieces] = { "install.ico", "zunpack.dll", "zqmain.exe", "install.in" };

static uint32_t piecesize(const zqhead& h, int i)
{
    const uint32_t sizes[zqpieces] = { h.iconsize, h.unzsize, h.mainsize, h.catsize };
    return sizes[i];
}

// Every piece against its sum in the header, read from the file before any of
// it is written anywhere; a package made before the sums has none to check.
static int checkpieces(package* p)
{
    if (!p->head.summed)
        return 1;
    uint64_t at = p->start;
    static char buf[65536];
    for (int i = 0; i < zqpieces; i++) {
        uint32_t left = piecesize(p->head, i), crc = 0;
        if (_fseeki64(p->file, at, SEEK_SET)) {
            say("Unable to read %s", p->self);
            return 0;
        }
        while (left) {
            size_t n = left < sizeof buf ? left : sizeof buf;
            if (fread(buf, 1, n, p->file) != n) {
                say("Unable to read %s", p->self);
                return 0;
            }
            crc = zqcrc32(crc, buf, n);
            left -= (uint32_t)n;
        }
        if (crc != p->head.sums[i]) {
            say("The setup package %s is damaged: its %s fails its check", p->self, piecenames[i]);
            return 0;
        }
        at += piecesize(p->head, i);
    }
    return 1;
}

// Open the program's own file and check its header and pieces; a message and
// 0 when the package is damaged.
static int openpackage(package* p)
{
    char* self = p->self;
    DWORD n = GetModuleFileNameA(0, self, sizeof p->self);
    if (!n || n >= sizeof p->self) {
        say("Unable to find the setup program's own file");
        return 0;
    }
    p->file = fopen(self, "rb");
    if (!p->file) {
        say("Unable to open %s", self);
        return 0;
    }
    if (_fseeki64(p->file, 0, SEEK_END)) {
        say("Unable to read %s", self);
        return 0;
    }
    uint64_t size = (uint64_t)_ftelli64(p->file);
    uint64_t stub = imagelength(p->file, size);
    unsigned char raw[zqheadsize];
    if (!stub || stub + zqheadsize > size || _fseeki64(p->file, stub, SEEK_SET)
        || fread(raw, 1, sizeof raw, p->file) != sizeof raw || !zqunpack(raw, &p->head)) {
        say("The setup package %s is damaged: it holds no package header", self);
        return 0;
    }
    if (!zqsound(raw)) {
        say("The setup package %s is damaged: its header fails its check", self);
        return 0;
    }
    const zqhead& h = p->head;
    uint64_t total = stub + zqheadsize + (uint64_t)h.iconsize + h.unzsize + h.mainsize + h.catsize;
    // a gzip member is never shorter than its 18 bytes of header and trailer
    if (total > size || h.unzsize == 0 || h.mainsize < 18 || h.catsize < 18) {
        say("The setup package %s is damaged: its pieces do not fit the file", self);
        return 0;
    }
    p->start = stub + zqheadsize;
    return checkpieces(p);
}

static int joinname(char* out, const char* dir, const char* name)
{
    int n = snprintf(out, MAX_PATH, "%s%s%s", dir, *dir && dir[strlen(dir) - 1] != '\\' ? "\\" : "", name);
    return n > 0 && n < MAX_PATH;
}

// A piece copied byte for byte.
static int copypiece(package* p, uint64_t at, uint32_t size, const char* path)
{
    FILE* out = fopen(path, "wb");
    if (!out) {
        say("Unable to create %s", path);
        return 0;
    }
    int ok = _fseeki64(p->file, at, SEEK_SET) == 0;
    char buf[4096];
    while (ok && size) {
        size_t n = size < sizeof buf ? size : sizeof buf;
        ok = fread(buf, 1, n, p->file) == n && fwrite(buf, 1, n, out) == n;
        size -= (uint32_t)n;
    }
    if (fclose(out) != 0)
        ok = 0;
    if (!ok)
        say("Unable to write %s", path);
    return ok;
}

// The decompressor's input: the bytes of one piece, then the end.
static FILE* infile;
static uint32_t inleft;

static int __cdecl getbyte()
{
    if (!inleft)
        return -1;
    inleft--;
    return fgetc(infile);
}

// A gzip piece through the zunpack.dll that came with the package; the
// member must be sound (its CRC and size) or the file is refused.
static int inflatepiece(package* p, HMODULE unz, int piece, uint64_t at, uint32_t size, const char* path)
{
    zpkunzopen_t open = (zpkunzopen_t)(void*)GetProcAddress(unz, "ZpkUnzOpen");
    zpkunzread_t read = (zpkunzread_t)(void*)GetProcAddress(unz, "ZpkUnzRead");
    zpkunzclose_t close = (zpkunzclose_t)(void*)GetProcAddress(unz, "ZpkUnzClose");
    if (!open || !read || !close) {
        say("The decompressor of the package is not usable");
        return 0;
    }
    if (_fseeki64(p->file, at, SEEK_SET))
        return 0;
    FILE* out = fopen(path, "wb");
    if (!out) {
        say("Unable to create %s", path);
        return 0;
    }
    infile = p->file;
    inleft = size;
    int ok = open(getbyte, 2) == 0, wrote = 1;
    char buf[4096];
    int n = 0;
    while (ok && (n = read(buf, sizeof buf)) > 0)
        wrote = wrote && fwrite(buf, 1, n, out) == (size_t)n;
    if (n < 0)
        ok = 0;
    if (close() != 0)
        ok = 0;
    if (fclose(out) != 0)
        wrote = 0;
    if (!ok)
        say("The setup package %s is damaged: its %s does not decompress", p->self, piecenames[piece]);
    else if (!wrote)
        say("Unable to write %s", path);
    return ok && wrote;
}

// One piece on its way into the folder: written as temp, then the file of its
// own name (if any) set aside as old while temp takes the name.
struct piecefile {
    char final[MAX_PATH], temp[MAX_PATH], old[MAX_PATH];
    int moved = 0, placed = 0;
};

static int exists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

static void removefile(const char* path)
{
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path);
}

// Names of the piece in dir: its own, and temporary ones that no file holds.
static int tempnames(const char* dir, const char* name, unsigned tag, piecefile* f)
{
    char t[64], o[64];
    snprintf(t, sizeof t, "~zq%x-%s", tag, name);
    snprintf(o, sizeof o, "~zq%x=%s", tag, name);
    return joinname(f->final, dir, name) && joinname(f->temp, dir, t) && joinname(f->old, dir, o)
        && !exists(f->temp) && !exists(f->old);
}

// All pieces take their names, or none: a rename that fails puts back what
// was done before it.
static int putinplace(piecefile* f, int n)
{
    int i = 0;
    for (; i < n; i++) {
        if (exists(f[i].final)) {
            if (!MoveFileA(f[i].final, f[i].old))
                break;
            f[i].moved = 1;
        }
        if (!MoveFileA(f[i].temp, f[i].final))
            break;
        f[i].placed = 1;
    }
    if (i == n) {
        for (int j = 0; j < n; j++)
            if (f[j].moved)
                removefile(f[j].old);
        return 1;
    }
    say("Unable to rename %s to %s", f[i].temp, f[i].final);
    for (int j = i; j >= 0; j--) {
        if (f[j].placed)
            removefile(f[j].final);
        if (f[j].moved)
            MoveFileA(f[j].old, f[j].final);
    }
    return 0;
}

// Every piece into dir, by full paths; the catalogue's path in catalogue.
// On failure dir holds what it held before.
static int extract(package* p, const char* dir, char* catalogue)
{
    char full[MAX_PATH];
    DWORD got = GetFullPathNameA(dir, sizeof full, full, 0);
    if (!got || got >= sizeof full) {
        say("The folder %s is too long", dir);
        return 0;
    }
    const zqhead& h = p->head;
    int first = h.iconsize ? zqpicon : zqpunz;
    piecefile f[zqpieces];
    int named = 0;
    for (unsigned tag = GetCurrentProcessId(), tries = 0; !named && tries < 100; tag++, tries++) {
        named = 1;
        for (int i = first; i < zqpieces && named; i++)
            named = tempnames(full, piecefiles[i], tag, &f[i]);
    }
    if (!named) {
        say("The folder %s is too long", full);
        return 0;
    }
    // a folder in a piece's place would be set aside and never put back
    for (int i = first; i < zqpieces; i++) {
        DWORD a = GetFileAttributesA(f[i].final);
        if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
            say("Unable to create %s", f[i].final);
            return 0;
        }
    }
    strcpy(catalogue, f[zqpcat].final);
    uint64_t at = p->start;
    int ok = !h.iconsize || copypiece(p, at, h.iconsize, f[zqpicon].temp);
    at += h.iconsize;
    ok = ok && copypiece(p, at, h.unzsize, f[zqpunz].temp);
    at += h.unzsize;
    if (ok) {
        // This file and no other, by its full path under a name no other
        // module has: a DLL beside the package, below it or in the current
        // folder is never looked at.
        HMODULE lib = LoadLibraryExA(f[zqpunz].temp, 0, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!lib) {
            say("Unable to load %s", f[zqpunz].temp);
            ok = 0;
        } else {
            ok = inflatepiece(p, lib, zqpmain, at, h.mainsize, f[zqpmain].temp)
                && inflatepiece(p, lib, zqpcat, at + h.mainsize, h.catsize, f[zqpcat].temp);
            FreeLibrary(lib);
        }
    }
    ok = ok && putinplace(f + first, zqpieces - first);
    for (int i = first; i < zqpieces; i++)
        removefile(f[i].temp);
    return ok;
}

static void removeextracted(const char* dir)
{
    for (const char* name : piecefiles) {
        char path[MAX_PATH];
        if (joinname(path, dir, name))
            DeleteFileA(path);
    }
    RemoveDirectoryA(dir);
}

// The command line after the program's own name.
static const char* argtail()
{
    const char* s = GetCommandLineA();
    if (*s == '"') {
        s = strchr(s + 1, '"');
        s = s ? s + 1 : "";
    } else {
        while (*s && *s != ' ' && *s != '\t')
            s++;
    }
    while (*s == ' ' || *s == '\t')
        s++;
    return s;
}

// The next argument, its quotes taken off; 0 at the end or when it is too long.
static int nextarg(const char** s, char* out, int size)
{
    const char* p = *s;
    while (*p == ' ' || *p == '\t')
        p++;
    if (!*p)
        return 0;
    int n = 0, quoted = 0;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); p++) {
        if (*p == '"') {
            quoted = !quoted;
            continue;
        }
        if (n + 1 >= size)
            return 0;
        out[n++] = *p;
    }
    out[n] = 0;
    *s = p;
    return 1;
}

// A program that starts us with WinExec waits until we look at our messages
// with none waiting: we say so at once, and again while the installer runs.
static void idle()
{
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
}

static void waitpumping(HANDLE process)
{
    while (MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0)
        idle();
}

static int run(package* p, const char* args)
{
    char tmp[MAX_PATH], dir[MAX_PATH];
    DWORD n = GetTempPathA(sizeof tmp, tmp);
    if (!n || n >= sizeof tmp) {
        say("Unable to find the temporary folder");
        return 1;
    }
    unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    int made = 0;
    for (int i = 0; i < 1000 && !made; i++) {
        snprintf(dir, sizeof dir, "%szq%08x", tmp, seed + i);
        made = CreateDirectoryA(dir, 0) != 0;
        if (!made && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!made) {
        say("Unable to create a temporary folder in %s", tmp);
        return 1;
    }
    char catalogue[MAX_PATH];
    int code = 1;
    if (extract(p, dir, catalogue)) {
        fclose(p->file);
        p->file = 0;
        static char cmd[32768];
        snprintf(cmd, sizeof cmd, "\"%s\\zqmain.exe\" \"%s\" %s", dir, catalogue, args);
        STARTUPINFOA si;
        memset(&si, 0, sizeof si);
        si.cb = sizeof si;
        PROCESS_INFORMATION pi;
        if (CreateProcessA(0, cmd, 0, 0, TRUE, 0, 0, dir, &si, &pi)) {
            CloseHandle(pi.hThread);
            waitpumping(pi.hProcess);
            DWORD exitcode = 1;
            GetExitCodeProcess(pi.hProcess, &exitcode);
            CloseHandle(pi.hProcess);
            code = (int)exitcode;
        } else {
            say("Unable to start the installer %s\\zqmain.exe", dir);
        }
    }
    removeextracted(dir);
    return code;
}

// The folder of "/extract": the rest of the command line, blanks and all,
// or one quoted name that ends it; 0 for anything else.
static int folderarg(const char* s, char* out, int size)
{
    while (*s == ' ' || *s == '\t')
        s++;
    int n = (int)strlen(s);
    while (n && (s[n - 1] == ' ' || s[n - 1] == '\t'))
        n--;
    if (n >= 2 && s[0] == '"' && s[n - 1] == '"') {
        s++;
        n -= 2;
    }
    if (!n || n >= size || memchr(s, '"', n))
        return 0;
    memcpy(out, s, n);
    out[n] = 0;
    return 1;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    idle();
    const char* args = argtail();
    const char* s = args;
    char first[MAX_PATH];
    int extracting = nextarg(&s, first, sizeof first) && lstrcmpiA(first, "/extract") == 0;
    char dir[MAX_PATH];
    if (extracting && !folderarg(s, dir, sizeof dir)) {
        say("Usage: install /extract FOLDER");
        return 2;
    }
    package p;
    if (!openpackage(&p))
        return 3;
    if (extracting) {
        int made = CreateDirectoryA(dir, 0) != 0;
        char catalogue[MAX_PATH];
        if (extract(&p, dir, catalogue))
            return 0;
        if (made)
            RemoveDirectoryA(dir);
        return 4;
    }
    return run(&p, args);
}

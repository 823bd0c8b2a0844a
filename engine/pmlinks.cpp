#include "pmlinks.h"
#include "fileops.h"
#include "fpath.h"
#include "keypath.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

static const GUID clsidshelllink = { 0x00021401, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
static const GUID iidshelllinka = { 0x000214EE, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
static const GUID iidpersistfile = { 0x0000010B, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

// These types must match the ole32.dll exports that are looked up by name, including the WINAPI
// calling convention, because the compiler cannot check a GetProcAddress result.
typedef HRESULT(WINAPI* olefn)(LPVOID);
typedef void(WINAPI* oleunfn)();
typedef HRESULT(WINAPI* createfn)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

int pmlinkname(const char* name)
{
    if (!pmplacename(name, 0) || strstr(name, ".."))
        return 0;
    for (const char* s = name; *s; s++)
        if (strchr("\\/:*?\"<>|", *s) || (unsigned char)*s < 32)
            return 0;
    return 1;
}

pmlinks::pmlinks(const char* root)
{
    // Both texts start empty, and empty means unusable: without a programs folder groupdir refuses
    // every group, and without a current group additem and deleteitem fail until showgroup has
    // been called.
    programs[0] = current[0] = 0;
    if (root && *root) {
        copybounded(programs, sizeof programs, root);
        return;
    }
    keypath k(keypath::hkcu, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    // A folder name that had to be cut names some other folder: none then.
    if (k.gettext("Programs", programs, sizeof programs) != keypath::textwhole)
        programs[0] = 0;
}

pmlinks::~pmlinks()
{
    disconnect(0);
}

// The handle doubles as the connected flag, so a second call does nothing. OleUninitialize has to
// run before FreeLibrary, as its code lies in the library being released.
void pmlinks::disconnect(int)
{
    if (!ole)
        return;
    oleunfn un = (oleunfn)(void*)GetProcAddress(ole, "OleUninitialize");
    if (un)
        un();
    FreeLibrary(ole);
    ole = 0;
}

int pmlinks::connect(int)
{
    // A repeated connect does not initialise OLE again, which keeps the single OleUninitialize in
    // disconnect in balance.
    if (ole)
        return 1;
    ole = LoadLibraryA("ole32.dll");
    if (!ole)
        return 0;
    olefn init = (olefn)(void*)GetProcAddress(ole, "OleInitialize");
    if (!init) {
        FreeLibrary(ole);
        ole = 0;
        return 0;
    }
    init(0);
    return 1;
}

// out must have room for maxpath characters, as the callers here provide.
int pmlinks::groupdir(const char* group, char* out)
{
    return *programs && pmlinkname(group) && joinpath(out, programs, group);
}

int pmlinks::itempath(const char* group, const char* name, const char* ext, char* out)
{
    char dir[maxpath], file[maxpath];
    if (!groupdir(group, dir) || !pmlinkname(name))
        return 0;
    // snprintf returns the length the whole text needs, so a name that does not fit is refused and
    // never shortened to the name of some other file.
    int n = snprintf(file, sizeof file, "%s.%s", name, ext);
    return n > 0 && n < (int)sizeof file && joinpath(out, dir, file);
}

int pmlinks::creategroup(const char* group)
{
    char dir[maxpath];
    return groupdir(group, dir) && makedirs(dir) != 2;
}

// A group whose folder is already gone counts as deleted. An existing folder is removed with
// everything in it, including files that are not shortcuts.
int pmlinks::deletegroup(const char* group)
{
    char dir[maxpath];
    if (!groupdir(group, dir))
        return 0;
    conpath p(dir);
    return !p.exists() || p.rmtree();
}

// Nothing is shown and the folder need not exist: the name is merely remembered for later additem
// and deleteitem calls. It must fit the 60 bytes of current.
int pmlinks::showgroup(const char* group, int)
{
    if (!pmlinkname(group))
        return 0;
    return copybounded(current, sizeof current, group);
}

// The program of a command line and where its arguments begin.
static void splitcmd(const char* cmd, char* program, const char** args)
{
    // The arguments are returned as a pointer into cmd, not as a copy, so cmd must outlive them.
    const char* s = cmd;
    while (*s == ' ')
        s++;
    const char* b = s;
    const char* e;
    // A quoted program may contain blanks: "C:\My App\a.exe" /s gives C:\My App\a.exe and the
    // arguments /s. If the closing quote is missing, the whole rest is the program and the
    // arguments are empty.
    if (*s == '"') {
        b = s + 1;
        e = strchr(b, '"');
        if (!e)
            e = b + strlen(b);
        s = *e ? e + 1 : e;
    } else {
        e = s + strcspn(s, " ");
        s = e;
    }
    size_t n = e - b;
    if (n >= maxpath)
        n = maxpath - 1;
    memcpy(program, b, n);
    program[n] = 0;
    while (*s == ' ')
        s++;
    *args = s;
}

// The text stays as it is when it is empty or no short form can be had, for example for a path
// that does not exist.
static void toshortinplace(char* text, int size)
{
    if (!*text)
        return;
    stcpath p;
    if (p.set(text) && p.shortpath())
        copybounded(text, size, p.get());
}

// Returns null when not connected. The caller owns the reference and must call Release.
static IShellLinkA* newlink(HMODULE ole)
{
    createfn create = ole ? (createfn)(void*)GetProcAddress(ole, "CoCreateInstance") : 0;
    IShellLinkA* link = 0;
    if (!create || FAILED(create(clsidshelllink, 0, CLSCTX_INPROC_SERVER, iidshelllinka, (void**)&link)))
        return 0;
    return link;
}

// The caller's item is changed: its icon path and working directory are replaced by their short
// forms. The position in x and y is not stored, as a shortcut has no place for it.
int pmlinks::additem(pmitem* item)
{
    char path[maxpath];
    if (!itempath(current, item->name, "lnk", path))
        return 0;
    toshortinplace(item->iconpath, sizeof item->iconpath);
    toshortinplace(item->workdir, sizeof item->workdir);
    IShellLinkA* link = newlink(ole);
    if (!link)
        return 0;
    char program[maxpath];
    const char* args;
    splitcmd(item->cmdline, program, &args);
    link->SetPath(program);
    if (*args)
        link->SetArguments(args);
    link->SetWorkingDirectory(item->workdir);
    link->SetIconLocation(item->iconpath, item->iconindex);
    link->SetHotkey((WORD)item->hotkey);
    link->SetShowCmd(item->minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    IPersistFile* file = 0;
    int ok = 0;
    // The link object saves itself through its second interface, which takes a wide-character
    // path. The length -1 converts the terminator as well.
    if (SUCCEEDED(link->QueryInterface(iidpersistfile, (void**)&file))) {
        WCHAR wide[maxpath];
        if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, maxpath))
            ok = SUCCEEDED(file->Save(wide, TRUE));
        file->Release();
    }
    link->Release();
    return ok;
}

// Missing texts other than the name become empty, and one too long for its field is refused.
// Hotkey, position and minimized stay 0 from the memset.
int pmlinks::additemshort(const char* name, const char* cmdline, const char* iconpath,
                          int iconindex, const char* workdir)
{
    pmitem item;
    memset(&item, 0, sizeof item);
    if (!copybounded(item.name, sizeof item.name, name) ||
        !copybounded(item.cmdline, sizeof item.cmdline, cmdline ? cmdline : "") ||
        !copybounded(item.iconpath, sizeof item.iconpath, iconpath ? iconpath : "") ||
        !copybounded(item.workdir, sizeof item.workdir, workdir ? workdir : ""))
        return 0;
    item.iconindex = iconindex;
    return additem(&item);
}

// The ".lnk" file is tried before the ".pif", and the first one found is deleted. If neither
// exists, the item counts as deleted and the result is 1.
int pmlinks::deleteitem(const char* name)
{
    char path[maxpath];
    const char* exts[] = { "lnk", "pif" };
    for (const char* ext : exts) {
        if (!itempath(current, name, ext, path))
            return 0;
        if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
            return DeleteFileA(path) != 0;
    }
    return 1;
}

int pmlinks::groupexists(const char* group)
{
    char dir[maxpath];
    return groupdir(group, dir) && conpath(dir).isdir();
}

int pmlinks::itemexists(const char* group, const char* name)
{
    char path[maxpath];
    return (itempath(group, name, "lnk", path) && conpath(path).exists()) ||
           (itempath(group, name, "pif", path) && conpath(path).exists());
}

// Each text is copied bounded to its field.
int pmlinks::readlink(const char* path, pmitem* out)
{
    memset(out, 0, sizeof *out);
    char name[maxpath];
    if (!nameext(path, name))
        return 0;
    // Drops the four characters of the extension, so "Editor.lnk" gives "Editor". The callers pass
    // paths ending in ".lnk" or ".pif".
    size_t n = strlen(name);
    if (n > 4)
        name[n - 4] = 0;
    if (!copybounded(out->name, sizeof out->name, name))
        return 0;
    IShellLinkA* link = newlink(ole);
    if (!link)
        return 0;
    IPersistFile* file = 0;
    int ok = 0;
    WCHAR wide[maxpath];
    if (SUCCEEDED(link->QueryInterface(iidpersistfile, (void**)&file))) {
        if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, maxpath))
            ok = SUCCEEDED(file->Load(wide, STGM_READ));
        file->Release();
    }
    if (ok) {
        WORD hotkey = 0;
        int show = 0, icon = 0;
        link->GetHotkey(&hotkey);
        link->GetShowCmd(&show);
        out->hotkey = hotkey;
        out->minimized = show == SW_SHOWMINNOACTIVE;
        char text[1024];
        // The buffer is emptied before each getter that shares it, so that a failed call does not
        // hand on the text of the one before.
        text[0] = 0;
        if (SUCCEEDED(link->GetIconLocation(text, sizeof text, &icon)))
            copybounded(out->iconpath, sizeof out->iconpath, text);
        out->iconindex = icon;
        text[0] = 0;
        if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof text)))
            copybounded(out->workdir, sizeof out->workdir, text);
        char program[maxpath] = "";
        if (FAILED(link->GetPath(program, sizeof program, 0, SLGP_SHORTPATH)))
            program[0] = 0;
        // A short path normally has no blanks, which lets the first blank-separated word of
        // cmdline be the program, as pmitem requires.
        toshortinplace(program, sizeof program);
        text[0] = 0;
        link->GetArguments(text, sizeof text);
        if (*text)
            snprintf(out->cmdline, sizeof out->cmdline, "%s %s", program, text);
        else
            copybounded(out->cmdline, sizeof out->cmdline, program);
    }
    link->Release();
    return ok;
}

// A ".lnk" wins over a ".pif" of the same name, and its result is that of readlink.
int pmlinks::getitem(const char* group, const char* name, pmitem* out)
{
    char path[maxpath];
    if (itempath(group, name, "lnk", path) && conpath(path).exists())
        return readlink(path, out);
    if (!itempath(group, name, "pif", path) || !conpath(path).exists())
        return 0;
    // A program-information file is no link: what it gives is its name.
    if (!readlink(path, out))
        copybounded(out->name, sizeof out->name, name);
    return 1;
}

int pmlinks::listitems(const char* group, pmgrouplist* out)
{
    out->clear();
    char dir[maxpath], pattern[maxpath];
    if (!groupexists(group) || !groupdir(group, dir) || !joinpath(pattern, dir, "*.*"))
        return 0;
    copybounded(out->group, sizeof out->group, group);
    // The first pass counts the shortcuts to size the array, the second fills it. The folder can
    // change in between: the check of n against count keeps extra files out of the array, and
    // count is lowered if fewer are found.
    for (int pass = 0; pass < 2; pass++) {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(pattern, &fd);
        int n = 0;
        if (h != INVALID_HANDLE_VALUE) {
            do {
                // In a do-while loop continue goes on to the condition, so FindNextFileA still
                // advances.
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    continue;
                size_t len = strlen(fd.cFileName);
                if (len <= 4 || (_stricmp(fd.cFileName + len - 4, ".lnk") &&
                                 _stricmp(fd.cFileName + len - 4, ".pif")))
                    continue;
                if (pass == 1 && n < out->count) {
                    char path[maxpath];
                    if (joinpath(path, dir, fd.cFileName) && !readlink(path, &out->items[n])) {
                        // An unreadable shortcut is still listed by its file name without the
                        // extension: "Notes.pif" is cut at index 5 to "Notes".
                        fd.cFileName[len - 4] = 0;
                        copybounded(out->items[n].name, sizeof out->items[n].name, fd.cFileName);
                    }
                }
                n++;
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        if (pass == 0) {
            // An empty group still gets an array of one record, so items is not null; count tells
            // that it holds nothing.
            out->items = new pmitem[n ? n : 1];
            out->count = n;
        } else if (n < out->count) {
            out->count = n;
        }
    }
    return 1;
}

char* pmlinks::listgroups()
{
    char pattern[maxpath];
    if (!*programs || !joinpath(pattern, programs, "*.*"))
        return 0;
    dstring all;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !strcmp(fd.cFileName, ".") ||
                !strcmp(fd.cFileName, ".."))
                continue;
            // The line break goes between names, so there is none after the last. An empty folder
            // gives an empty text, not null.
            if (all.length())
                all.append("\r\n");
            all.append(fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    char* text = new char[all.length() + 1];
    memcpy(text, all.text(), all.length() + 1);
    return text;
}

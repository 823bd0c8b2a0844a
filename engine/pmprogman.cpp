/*
 * Drives Program Manager through a DDE conversation: changes are sent as bracketed command
 * strings, and questions are requests whose text answers are parsed here. connect must succeed
 * before commands or requests can work. Item commands carry no group name and so apply to the
 * group that Program Manager has active, which makes a preceding creategroup or showgroup
 * necessary. Since the command text is built by plain formatting, names and paths are first
 * checked for characters that have a meaning in its syntax. Group listings go through
 * pmparsegroup, and the lookup of single items builds on those listings.
 */
#include "pmprogman.h"
#include "fpath.h"
#include "sysinfo.h"

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// A command formatted into a buffer of its own size.
static int formatcmd(dstring* out, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // The first run writes nothing and only measures. "[DeleteItem("Editor")]" gives n = 22, and
    // the second run writes 23 bytes with the terminator. The argument list is used up by a run,
    // so it has to be started again.
    int n = vsnprintf(0, 0, format, ap);
    va_end(ap);
    if (n < 0 || !out->reserve(n))
        return 0;
    va_start(ap, format);
    vsnprintf((char*)out->text(), n + 1, format, ap);
    va_end(ap);
    return 1;
}

// The short (8.3) form of a path when it exists, else the text as given.
static void toshort(const char* text, char* out)
{
    stcpath p;
    if (!p.set(text) || !p.shortpath()) {
        copybounded(out, maxpath, text);
        return;
    }
    copybounded(out, maxpath, p.get());
}

// For arguments that are sent in quotes. A quote, parenthesis or bracket would break the command
// apart, so a name such as "Tools (new)" is refused; a comma is allowed.
int pmddename(const char* name)
{
    if (!name || !*name)
        return 0;
    for (const char* s = name; *s; s++)
        if (strchr("\"()[]", *s) || (unsigned char)*s < 32)
            return 0;
    return 1;
}

// Unquoted arguments end at a comma as well.
static int ddetext(const char* text)
{
    for (const char* s = text; *s; s++)
        if (strchr("\"()[],", *s) || (unsigned char)*s < 32)
            return 0;
    return 1;
}

// A service name too long for the field falls back to Program Manager's own.
pmprogman::pmprogman(const char* svc)
{
    if (!copybounded(service, sizeof service, svc))
        copybounded(service, sizeof service, "PROGMAN");
}

pmprogman::~pmprogman()
{
    conv.disconnect();
}

// The conversation ends before the window is asked to close. The close is posted, so this does not
// wait for it; the restore reverses the minimising done in connect.
void pmprogman::disconnect(int closeprogman)
{
    conv.disconnect();
    HWND pm = FindWindowA("PROGMAN", 0);
    if (closeprogman && pm)
        PostMessageA(pm, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (!si.newshell && pm)
        ShowWindow(pm, SW_RESTORE);
}

int pmprogman::connect(int start)
{
    // The service name serves as the topic too. With start 0 there is a single attempt; otherwise
    // Program Manager is launched, where a WinExec result below 32 means failure, and the
    // conversation is tried once more.
    if (!conv.connect(service, service)) {
        if (!start || WinExec("progman.exe", SW_SHOW) < 32 || !conv.connect(service, service))
            return 0;
    }
    // While the installer works, Program Manager as the shell stays out of the way.
    if (!si.newshell) {
        HWND pm = FindWindowA("PROGMAN", 0);
        if (pm)
            ShowWindow(pm, SW_SHOWMINNOACTIVE);
    }
    return 1;
}

int pmprogman::command(const dstring& text)
{
    return conv.execute(text.text());
}

int pmprogman::creategroup(const char* group)
{
    dstring cmd;
    if (!pmddename(group) || !formatcmd(&cmd, "[CreateGroup(\"%s\")]", group))
        return 0;
    return command(cmd);
}

int pmprogman::deletegroup(const char* group)
{
    dstring cmd;
    if (!pmddename(group) || !formatcmd(&cmd, "[DeleteGroup(\"%s\")]", group))
        return 0;
    return command(cmd);
}

int pmprogman::showgroup(const char* group, int cmd)
{
    // Command 9 is sent as CreateGroup; other values go into ShowGroup as they are.
    if (cmd == 9)
        return creategroup(group);
    dstring text;
    if (!pmddename(group) || !formatcmd(&text, "[ShowGroup(\"%s\", %d)]", group, cmd))
        return 0;
    return command(text);
}

int pmprogman::additem(pmitem* item)
{
    char icon[maxpath], dir[maxpath];
    toshort(item->iconpath, icon);
    toshort(item->workdir, dir);
    // The checks run on the converted paths, since those are what is sent. Only the name is quoted
    // in the command, so the other three texts must not contain a comma, nor may the command line
    // contain quotes.
    if (!pmddename(item->name) || !ddetext(item->cmdline) || !ddetext(icon) || !ddetext(dir))
        return 0;
    dstring cmd;
    // The order differs from that of a group answer, where the working directory precedes the icon
    // and the position precedes the icon index.
    if (!formatcmd(&cmd, "[AddItem(%s, \"%s\", %s, %d, %d, %d, %s, %d, %d)]", item->cmdline,
                   item->name, icon, item->iconindex, item->x, item->y, dir, item->hotkey,
                   item->minimized))
        return 0;
    return command(cmd);
}

int pmprogman::additemshort(const char* name, const char* cmdline, const char* iconpath,
                            int iconindex, const char* workdir)
{
    char icon[maxpath], dir[maxpath];
    toshort(iconpath ? iconpath : "", icon);
    toshort(workdir ? workdir : "", dir);
    if (!pmddename(name) || !ddetext(cmdline) || !ddetext(icon) || !ddetext(dir))
        return 0;
    dstring cmd;
    // The two blank arguments stand for the position, so that the directory stays in seventh
    // place: [AddItem(a.exe, "Editor", a.ico, 0, , , C:\W)]. Without a directory the command ends
    // after the icon index.
    int ok = *dir ? formatcmd(&cmd, "[AddItem(%s, \"%s\", %s, %d, , , %s)]", cmdline, name, icon,
                              iconindex, dir)
                  : formatcmd(&cmd, "[AddItem(%s, \"%s\", %s, %d)]", cmdline, name, icon, iconindex);
    return ok && command(cmd);
}

int pmprogman::deleteitem(const char* name)
{
    dstring cmd;
    if (!pmddename(name) || !formatcmd(&cmd, "[DeleteItem(\"%s\")]", name))
        return 0;
    return command(cmd);
}

int pmprogman::groupexists(const char* group)
{
    char* all = listgroups();
    if (!all)
        return 0;
    int found = 0;
    size_t n = strlen(group);
    // Compares whole lines without regard to case. The length must agree as well, so "Tools" does
    // not match a line "Tools 2". Skipping every line-end character at once also passes over blank
    // lines.
    for (const char* line = all; *line && !found;) {
        const char* e = line + strcspn(line, "\r\n");
        found = (size_t)(e - line) == n && !_strnicmp(line, group, n);
        line = e + strspn(e, "\r\n");
    }
    delete[] all;
    return found;
}

int pmprogman::itemexists(const char* group, const char* name)
{
    pmitem item;
    return getitem(group, name, &item);
}

// Requests and parses the whole group on each call, and takes the first item whose name matches
// without regard to case. out is left alone when nothing matches.
int pmprogman::getitem(const char* group, const char* name, pmitem* out)
{
    pmgrouplist list;
    if (!listitems(group, &list))
        return 0;
    for (int i = 0; i < list.count; i++)
        if (!_stricmp(list.items[i].name, name)) {
            *out = list.items[i];
            return 1;
        }
    return 0;
}

int pmprogman::listitems(const char* group, pmgrouplist* out)
{
    // The group name itself is the item of the request. out is not cleared when this check or the
    // request fails.
    if (!pmddename(group))
        return 0;
    char* answer = conv.request(group, CF_TEXT);
    if (!answer)
        return 0;
    int ok = pmparsegroup(answer, out);
    delete[] answer;
    return ok;
}

// The caller frees the text with delete[].
char* pmprogman::listgroups()
{
    return conv.request("GROUPS", CF_TEXT);
}

// ---- The group answer

namespace {
// The comma-separated fields of one line; quotes are dropped, commas inside
// them stay in the field. Each field is copied bounded.
class fieldline {
public:
    enum { maxfields = 9 };
    explicit fieldline(const char* line, const char* end)
    {
        int f = 0;
        size_t at = 0;
        int quoted = 0;
        for (int i = 0; i < maxfields; i++)
            text[i][0] = 0;
        // Both "Editor, new" in quotes and a.exe after it come out whole: the comma inside the
        // quotes does not end the field. Fields past the ninth are counted but not stored, and a
        // field longer than 511 characters is cut.
        for (const char* s = line; s < end; s++) {
            if (*s == '"') {
                quoted = !quoted;
            } else if (*s == ',' && !quoted) {
                if (f < maxfields)
                    text[f][at < sizeof text[f] ? at : sizeof text[f] - 1] = 0;
                f++;
                at = 0;
            } else if (*s != '\r' && f < maxfields && at + 1 < sizeof text[f]) {
                text[f][at++] = *s;
                // Terminating after every character means that the last field is complete although
                // no comma follows it.
                text[f][at] = 0;
            }
        }
    }
    int number(int i) const
    {
        // An empty or non-numeric field gives 0.
        int n = 0;
        return sscanf(text[i], "%d", &n) == 1 ? n : 0;
    }
    void copy(int i, char* out, int size) const
    {
        size_t n = strnlen(text[i], size - 1);
        memcpy(out, text[i], n);
        out[n] = 0;
    }
    char text[maxfields][512];
};
}

void pmgrouplist::clear()
{
    // The pointer is zeroed so that the destructor or another clear does not free the array twice.
    delete[] items;
    items = 0;
    count = 0;
    group[0] = 0;
}

// The first line describes the group, with its name in field 0 and the number of items in field 2;
// each line after it is one item. An empty answer returns 0 with out already cleared.
int pmparsegroup(const char* answer, pmgrouplist* out)
{
    out->clear();
    const char* end = answer + strcspn(answer, "\n");
    if (!*answer)
        return 0;
    fieldline head(answer, end);
    head.copy(0, out->group, sizeof out->group);
    int count = head.number(2);
    if (count < 0)
        count = 0;
    // No more records than the answer has lines.
    int lines = 0;
    // A last line without a line end counts, and a final line end adds none. If the head says 5
    // but two lines follow, count becomes 2, so the stated number cannot make the array larger
    // than the answer supports.
    for (const char* s = *end ? end + 1 : end; *s; lines++) {
        s += strcspn(s, "\n");
        if (*s)
            s++;
    }
    if (count > lines)
        count = lines;
    out->items = new pmitem[count ? count : 1];
    const char* line = *end ? end + 1 : end;
    for (int i = 0; i < count; i++) {
        const char* e = line + strcspn(line, "\n");
        fieldline f(line, e);
        pmitem* it = &out->items[i];
        memset(it, 0, sizeof *it);
        f.copy(0, it->name, sizeof it->name);
        f.copy(1, it->cmdline, sizeof it->cmdline);
        f.copy(2, it->workdir, sizeof it->workdir);
        f.copy(3, it->iconpath, sizeof it->iconpath);
        it->x = f.number(4);
        it->y = f.number(5);
        it->iconindex = f.number(6);
        it->hotkey = f.number(7);
        it->minimized = f.number(8);
        // At the end of the answer the pointer stays on the terminator and does not step past it.
        line = *e ? e + 1 : e;
    }
    out->count = count;
    return 1;
}

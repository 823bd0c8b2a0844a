/*
 * Ties the install-file events to their form and turns files dropped from the shell into new
 * events. The fileitems table tells edtable which control edits which evfile field. On a drop,
 * dropfiles reads each name through droppedpath, has droppedfile build an event from it, and
 * passes all the events to the document in one insertion. Pending edits are written before that,
 * and the new lines end up selected.
 */
#include "editfs.h"
#include "evfile.h"
#include "sysinfo.h"
#include "zqdoc.h"

#include <new>
#include <string.h>

editfs filesdlg;
edview filesview(&filesdlg, "wndclassMDIeditfs", "ICONFILES", "Files", "DLGEDITFILES");

namespace {

// Each list ends with 0, and a string's position is the number kept in the event: droppedfile sets
// cmp to 3, which is "Version Info" in compares. Reordering a list would change the meaning of
// stored events.
const char* const preps[] = { "Compress", "Copy", "None", 0 };
const char* const xfers[] = { "Decompress", "Copy", 0 };
const char* const compares[] = { "None", "Only overwrite", "Never overwrite", "Version Info",
    "INI version", "Time stamp", "File size", 0 };
const char* const compops[] = { ">", ">=", "==", "!=", "<", "<=", 0 };
const char* const creates[] = { "Create", "Append", 0 };
const char* const pendings[] = { "Avoid", "Don't avoid", "Don't allow", 0 };
const char* const stamps[] = { "Copy from source", "Time of creation", 0 };

// A row gives the control id, its kind, the check, the storage type, the field and, for a combo,
// its strings. The array is sized by nitems, so the enum must grow with the table; a row too few
// would leave a zeroed one at the end.
const evitem fileitems[editfs::nitems] = {
    { 1101, dactl::kedit, ckreq, fdstr, evfield(evfile, local), 0, 0, makelocalcheck },
    { 1121, dactl::kedit, cktext, fdstr, evfield(evfile, note), 0, 0 },
    { 1117, dactl::kedit, ckreq, fdstr, evfield(evfile, srcdir), 0, 0 },
    { 1218, dactl::kedit, ckreq, fdstr, evfield(evfile, srcname), 0, 0 },
    { 1119, dactl::kedit, ckreq, fdstr, evfield(evfile, tgtdir), 0, 0 },
    { 1220, dactl::kedit, ckreq, fdstr, evfield(evfile, tgtname), 0, 0 },
    { 1227, dactl::kcombo, cknum, fint, evfield(evfile, prep), preps, 0 },
    { 1228, dactl::kcombo, cknum, fint, evfield(evfile, xfer), xfers, 0 },
    { 1325, dactl::kcombo, cknum, fint, evfield(evfile, cmp), compares, 0 },
    { 1305, dactl::kcombo, cknum, fint, evfield(evfile, cmpop), compops, 0 },
    { 1204, dactl::kcombo, cknum, fint, evfield(evfile, create), creates, 0 },
    { 1245, dactl::kcombo, cknum, fint, evfield(evfile, pending), pendings, 0 },
    { 1409, dactl::kcombo, cknum, fint, evfield(evfile, tsmode), stamps, 0 },
    { 1406, dactl::kcheck, cknum, fint, evfield(evfile, hidden), 0, 0 },
    { 1407, dactl::kcheck, cknum, fint, evfield(evfile, readonly), 0, 0 },
    { 1408, dactl::kcheck, cknum, fint, evfield(evfile, system), 0, 0 },
    { 1246, dactl::kcheck, cknum, fint, evfield(evfile, shared), 0, 0 },
    { 1403, dactl::kcheck, cknum, fint, evfield(evfile, font), 0, 0 },
    { 1404, dactl::kcheck, cknum, fint, evfield(evfile, ole2), 0, 0 },
};

int isdirectory(const char* path)
{
    DWORD a = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass the directory test alone. A path
    // that cannot be queried therefore counts as a file.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Libraries and controls are shared system files: kept on uninstall,
// compared by version, installed in the system folder.
int islibrary(const char* name)
{
    // Only the last extension counts, in any letter case: "A.DLL" is a library, "a.dll.bak" is
    // not. The caller passes a bare name, so a dot in a folder name cannot mislead it.
    const char* dot = strrchr(name, '.');
    return dot && (!lstrcmpiA(dot, ".dll") || !lstrcmpiA(dot, ".ocx") || !lstrcmpiA(dot, ".vbx"));
}

// Gives what follows the last separator or drive colon, "a.txt" for "C:\dir\a.txt", as a pointer
// into the given path. A path ending in a separator gives an empty name.
const char* filepart(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    return name;
}

// The dropped path at its full length; null when memory runs out, or with
// misread set when the second read gave another length than the first.
char* droppedpath(HDROP drop, UINT i, int* misread)
{
    *misread = 0;
    // With no buffer the call returns the length without the ending null, hence n + 1 below.
    UINT n = dragquery(drop, i, 0, 0);
    char* p = new (std::nothrow) char[n + 1];
    if (p && dragquery(drop, i, p, n + 1) != n) {
        delete[] p;
        p = 0;
        *misread = 1;
    }
    return p;
}

}

UINT(WINAPI* dragquery)(HDROP, UINT, LPSTR, UINT) = DragQueryFileA;

event* droppedfile(const char* path, dstring* refused)
{
    evfile* e = new (std::nothrow) evfile;
    if (!e)
        return 0;
    int ok;
    if (isdirectory(path)) {
        // Every file below the directory, subdirectories included.
        size_t n = strlen(path);
        // "C:\docs" becomes "++C:\docs\*.*". A root such as "C:\" already ends in a backslash and
        // gets no second one.
        ok = e->local.set("++") && e->local.append(path);
        if (ok && n && path[n - 1] != '\\')
            ok = e->local.append("\\");
        ok = ok && e->local.append("*.*");
    } else {
        const char* name = filepart(path);
        ok = e->local.set(path) && e->srcname.set(name) && e->tgtname.set(name);
        if (ok && islibrary(name)) {
            e->undo = 1;
            // The index of "Version Info" in compares.
            e->cmp = 3;
            e->shared = 1;
            ok = e->tgtdir.set("$y");
        }
    }
    // What the project cannot hold is refused here, not by the make.
    if (ok && !localsound(e->local.text(), refused))
        ok = 0;
    // A failed set or append leaves refused untouched, which is how the caller tells lack of
    // memory from a refusal.
    if (!ok) {
        delete e;
        return 0;
    }
    return e;
}

editfs::editfs() : edtable(fileitems, nitems, "EDITFS", 327) {}

void editfs::createcontrols()
{
    edtable::createcontrols();
    DragAcceptFiles(wnd, TRUE);
}

void editfs::destroycontrols()
{
    // Undoes createcontrols in reverse: drops are turned off before the controls go.
    DragAcceptFiles(wnd, FALSE);
    edtable::destroycontrols();
}

const char* editfs::linetext(event* e)
{
    // The cast relies on the list holding only events of eventtype().
    return static_cast<evfile*>(e)->local.text();
}

void editfs::dropfiles(HDROP drop)
{
    // If the pending edits cannot be written, the drop is given up, but the shell's memory must
    // still be released.
    if (!writeall()) {
        DragFinish(drop);
        return;
    }
    // Index -1 applies to every line, so the old selection is cleared. The reload then skips the
    // commit, as writeall has just done it.
    SendMessageA(list.wnd, LB_SETSEL, FALSE, -1);
    reload(0);
    // Must be paired with the resume below, so nothing between the two may return.
    list.suspend();
    UINT n = dragquery(drop, 0xFFFFFFFF, 0, 0);
    // The extra, zeroed slot keeps the array ended by null however many names are skipped.
    event** made = new (std::nothrow) event*[n + 1]();
    // The names that cannot become events are skipped and reported.
    dstring skipped;
    UINT m = 0;
    int ok = made != 0;
    // i counts dropped items and m the events made. If the second of three is refused, the others
    // land in made[0] and made[1] with no gap.
    for (UINT i = 0; ok && i < n; i++) {
        int misread;
        char* path = droppedpath(drop, i, &misread);
        dstring refused;
        event* e = path ? droppedfile(path, &refused) : 0;
        delete[] path;
        if (e) {
            made[m++] = e;
            continue;
        }
        if (misread)
            refused.printf("Unable to read the name of dropped item %u", i + 1);
        // No event and no message means memory ran out; the whole drop is then abandoned, not half
        // inserted.
        if (!refused.length()) {
            ok = 0;         // out of memory
            break;
        }
        ok = (!skipped.length() || skipped.append("\n")) && skipped.append(refused.text());
    }
    if (ok && m) {
        POINT p;
        DragQueryPoint(drop, &p);
        // DragQueryPoint answers in client coordinates, while hitscreen takes screen ones.
        ClientToScreen(wnd, &p);
        int c = list.hitscreen(p.x, p.y);
        // A drop that hits no line goes after the last one.
        if (c < 0)
            c = list.count();
        // c is a line of this list; insertposition turns it into a place in the document's event
        // list. The document keeps the events from here on, and only the array is freed below.
        doc->insertevents(insertposition(c), made);
        // The new lines are c to c + m - 1, and the reload shows their fields in the form.
        for (UINT i = 0; i < m; i++)
            SendMessageA(list.wnd, LB_SETSEL, TRUE, c + (int)i);
        reload(0);
    } else {
        // Events that never reached the document are still owned here.
        for (UINT i = 0; made && i < m; i++)
            delete made[i];
    }
    delete[] made;
    DragFinish(drop);
    list.resume();
    if (ok && skipped.length())
        errorbox("%s", skipped.text());
}

INT_PTR editfs::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DROPFILES) {
        dropfiles((HDROP)wp);
        return TRUE;
    }
    if (msg == WM_COMMAND && cmdid(wp) == idimport) {
        // The file manager is where files are dragged from; it runs on its own.
        WinExec(si.newshell ? "explorer.exe" : "winfile.exe", SW_SHOWNORMAL);
        return TRUE;
    }
    if (msg == WM_COMMAND && cmdid(wp) == idfinddup)
        return TRUE;
    return edtable::handle(msg, wp, lp);
}

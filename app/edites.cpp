/*
 * Edits the script's INI entries through one table that ties each dialog control to a field of the
 * event, and appends the entries of an existing INI file. The import command goes from handle to
 * import, which asks for the path, then to importfile, which settles the other views, reads the
 * file and appends.
 */
#include "edites.h"
#include "evsetini.h"
#include "fpath.h"
#include "iniimport.h"
#include "zqdoc.h"

edites entriesdlg;
edview entriesview(&entriesdlg, "wndclassMDIedites", "ICONINI", "INI Entries", "DLGEDITENTRIES");

namespace {

const char* const actions[] = { "Set the old entry", "Add an entry if not the same value",
    "Add an entry no matter how", "Leave it alone", 0 };

// The constructor passes on nitems rows whatever is written here: too many rows do not compile,
// and too few leave zeroed rows at the end.
const evitem iniitems[edites::nitems] = {
    { 102, dactl::kedit, ckreq, fdstr, evfield(evsetini, file), 0, 0 },
    { 103, dactl::kedit, ckreq, fdstr, evfield(evsetini, section), 0, 0 },
    { 104, dactl::kedit, ckreq, fdstr, evfield(evsetini, key), 0, 0 },
    { 105, dactl::kedit, cktext, fdstr, evfield(evsetini, value), 0, 0 },
    { 106, dactl::kcombo, cknum, fint, evfield(evsetini, action), actions, 0 },
};

}

edites::edites() : edtable(iniitems, nitems, "EDITES", 268) {}

const char* edites::linetext(event* e)
{
    return static_cast<evsetini*>(e)->key.text();
}

int edites::importfile(const char* path)
{
    // The other views write theirs first.
    if (!settleothers())
        return 0;
    int n = 0;
    event** made = importini(path, &n);
    if (!made)
        return 0;
    // This view's pending edits stay pending and the selection as it is:
    // the new lines arrive with the insert notification, after every
    // listed line.
    if (n)
        appendkeeping(made);
    // Frees the array alone, not the events in it. A file without entries has n at 0, appends
    // nothing and still counts as success.
    delete[] made;
    return 1;
}

void edites::import()
{
    stcpath p;
    if (pickexisting(wnd, "Pick INI File", "INI File (*.ini)\0*.ini\0\0", "ini", &p))
        importfile(p.get());
}

INT_PTR edites::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && cmdid(wp) == idimport) {
        import();
        return TRUE;
    }
    return edtable::handle(msg, wp, lp);
}

/*
 * Edits the script's program-manager items by handing edtable one table of controls and event
 * fields. The lines show the item's name, and the icon combo is filled by a function instead of a
 * fixed string list.
 */
#include "editis.h"
#include "evpmitem.h"

#include <stdio.h>

editis itemsdlg;
edview itemsview(&itemsdlg, "wndclassMDIeditis", "ICONPMITEMS", "PM Items", "DLGEDITITEMS");

namespace {

// Icon indexes 0 to 39.
void fillicons(HWND combo)
{
    for (int i = 0; i < 40; i++) {
        char t[8];
        snprintf(t, sizeof t, "%d", i);
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)t);
    }
}

// The icon row has no strings and names fillicons instead, which adds the numbers in rising order,
// so that position 7 shows "7" unless the combo sorts.
const evitem pmitems[editis::nitems] = {
    { 102, dactl::kedit, ckreq, fdstr, evfield(evpmitem, item), 0, 0 },
    { 103, dactl::kedit, ckreq, fdstr, evfield(evpmitem, group), 0, 0 },
    { 104, dactl::kedit, ckreq, fdstr, evfield(evpmitem, cmdline), 0, 0 },
    { 105, dactl::kedit, cktext, fdstr, evfield(evpmitem, iconpath), 0, 0 },
    { 107, dactl::kedit, cktext, fdstr, evfield(evpmitem, workdir), 0, 0 },
    { 106, dactl::kcombo, cknum, fint, evfield(evpmitem, icon), 0, fillicons },
    { 108, dactl::kcheck, cknum, fint, evfield(evpmitem, minimized), 0, 0 },
};

}

editis::editis() : edtable(pmitems, nitems, "EDITIS", 190) {}

const char* editis::linetext(event* e)
{
    return static_cast<evpmitem*>(e)->item.text();
}

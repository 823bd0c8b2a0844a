// The seam between the shell and the commands whose work lives outside it.
#include "later.h"
#include "appres.h"
#include "editfs.h"
#include "edites.h"
#include "editis.h"
#include "editrs.h"
#include "editvs.h"
#include "mainframe.h"

// File > New and Open: the list views appear in this order, the last made
// active; the document tells them its changes in the same order.
void createviews()
{
    HWND c = appframe.client();
    if (c)
        SendMessageA(c, WM_SETREDRAW, FALSE, 0);
    eventsview.open(&appframe);
    regkeysview.open(&appframe);
    entriesview.open(&appframe);
    itemsview.open(&appframe);
    filesview.open(&appframe);
    if (c) {
        SendMessageA(c, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(c, 0, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

// File > Close: the list views go, in the reverse order.
void destroyviews()
{
    HWND c = appframe.client();
    if (c)
        SendMessageA(c, WM_SETREDRAW, FALSE, 0);
    filesview.close();
    itemsview.close();
    entriesview.close();
    regkeysview.close();
    eventsview.close();
    if (c) {
        SendMessageA(c, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(c, 0, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

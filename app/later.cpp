// The seam between the shell and the commands whose work lives outside it.
#include "later.h"
#include "appres.h"
#include "editfs.h"
#include "edites.h"
#include "editis.h"
#include "editrs.h"
#include "editvs.h"
#include "mainframe.h"

// The views made or destroyed with the frame's client not redrawn meanwhile:
// it is drawn once afterwards instead of once for each view.
static void unredrawn(void (*change)())
{
    HWND c = appframe.client();
    if (c)
        SendMessageA(c, WM_SETREDRAW, FALSE, 0);
    change();
    if (c) {
        SendMessageA(c, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(c, 0, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

// File > New and Open: the list views appear in this order, the last made
// active; the document tells them its changes in the same order.
void createviews()
{
    unredrawn([] {
        eventsview.open(&appframe);
        regkeysview.open(&appframe);
        entriesview.open(&appframe);
        itemsview.open(&appframe);
        filesview.open(&appframe);
    });
}

// File > Close: the list views go, in the reverse order.
void destroyviews()
{
    unredrawn([] {
        filesview.close();
        itemsview.close();
        entriesview.close();
        regkeysview.close();
        eventsview.close();
    });
}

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
    eventsview.open(&appframe);
    regkeysview.open(&appframe);
    entriesview.open(&appframe);
    itemsview.open(&appframe);
    filesview.open(&appframe);
}

// File > Close: the list views go, in the reverse order.
void destroyviews()
{
    filesview.close();
    itemsview.close();
    entriesview.close();
    regkeysview.close();
    eventsview.close();
}

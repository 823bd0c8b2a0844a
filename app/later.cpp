// Stand-ins for the commands whose work is not in the program yet.
#include "later.h"
#include "appres.h"
#include "editfs.h"
#include "edites.h"
#include "editis.h"
#include "editrs.h"
#include "editvs.h"
#include "mainframe.h"

int landed(int cmdid)
{
    switch (cmdid) {
    case CM_RUN:
    case CM_MAKE:
    case CM_BUILD:
    case CM_BUILDDISKSET:
    case CM_ZIP:
    case CM_PURGEUNNEEDED:
    case CM_PURGEALL:
    case CM_LOCUPDATE:
        return 1;
    case CM_EDITCOMPONENTS:
    case CM_EDITDIALOGS:
    case CM_EDITAUXFILES:
    case CM_EDITSCREEN:
        return 0;
    }
    return 1;
}

// Edit > Components
void editcomponents() {}

// Edit > Dialogs
void edituserdialogs() {}

// Edit > Auxiliary Files
void editauxfiles() {}

// Edit > Screen: the designer
int designscreen(instscr*) { return 0; }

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

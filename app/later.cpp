// The seam between the shell and the commands whose work lives outside it.
#include "later.h"
#include "appres.h"
#include "editvs.h"
#include "mainframe.h"

// Every command's work is in the program now; a command that lands later
// answers 0 here until it does, and stays greyed.
int landed(int)
{
    return 1;
}

// File > New and Open: the list views appear (the Events view; the four
// filtered views are not in the program yet)
void createviews()
{
    eventsview.open(&appframe);
}

// File > Close: the list views go
void destroyviews()
{
    eventsview.close();
}

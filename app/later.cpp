// Stand-ins for the commands whose work is not in the program yet.
#include "later.h"
#include "appres.h"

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
    }
    return 1;
}

// File > New and Open: the list views appear
void createviews() {}

// File > Close: the list views go
void destroyviews() {}

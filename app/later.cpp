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
        return 0;
    }
    return 1;
}

// Run > Run
void runproject() {}

// Run > Make (incremental 1) and Run > Build (0)
void makeproject(int) {}

// Run > Build Disk Set
void builddiskset() {}

// Run > Zip
void zipproject() {}

// Run > Purge Unneeded (1) and Run > Purge All (0)
void purgerundir(int) {}

// Build Style > File Locations > Update
void updatefilelocs(int) {}

// File > New and Open: the list views appear
void createviews() {}

// File > Close: the list views go
void destroyviews() {}

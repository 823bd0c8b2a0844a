// The build commands as the program's menu reaches them: the pipeline gets
// the program's own save, disk-description editor, cancel flag and frame.
#include "application.h"
#include "bstyles.h"
#include "build.h"
#include "filecmds.h"
#include "later.h"
#include "mainframe.h"

static void useshell()
{
    theshell.save = filesave;
    theshell.editdisks = editdiskdescs;
    theshell.cancel = &theapp.cancel;
    theshell.frame = appframe.hwnd();
}

// Run > Run
void runproject()
{
    useshell();
    runpackage();
}

// Run > Make (incremental 1) and Run > Build (0)
void makeproject(int incremental)
{
    useshell();
    makepackage(incremental);
}

// Run > Build Disk Set
void builddiskset()
{
    useshell();
    builddisks();
}

// Run > Zip
void zipproject()
{
    useshell();
    zippackage();
}

// Run > Purge Unneeded (1) and Run > Purge All (0)
void purgerundir(int unneeded)
{
    useshell();
    purgerun(unneeded, 1);
}

// Build Style > File Locations > Update
void updatefilelocs(int flag)
{
    useshell();
    updatelocs(flag);
}

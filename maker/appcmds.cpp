// The build commands as the program's menu reaches them: the pipeline gets
// the program's own save, disk-description editor, cancel flag and frame.
// Each answers 1 when it did its work and 0 when it failed or was cancelled
// (the step that failed has shown its message).
#include "application.h"
#include "bstyles.h"
#include "build.h"
#include "filecmds.h"
#include "later.h"
#include "mainframe.h"

static void useshell()
{
    theshell.save = filesavewith;
    theshell.editdisks = editdiskdescs;
    theshell.cancel = &theapp.cancel;
    theshell.frame = appframe.hwnd();
}

// Run > Run
int runproject()
{
    useshell();
    return runpackage();
}

// Run > Make (incremental 1) and Run > Build (0)
int makeproject(int incremental)
{
    useshell();
    return makepackage(incremental);
}

// Run > Build Disk Set
int builddiskset()
{
    useshell();
    return builddisks();
}

// Run > Zip
int zipproject()
{
    useshell();
    return zippackage();
}

// Run > Purge Unneeded (1) and Run > Purge All (0)
int purgerundir(int unneeded)
{
    useshell();
    return purgerun(unneeded, 1);
}

// Build Style > File Locations > Update
void updatefilelocs(int flag)
{
    useshell();
    updatelocs(flag);
}

// upconv: converts a project file of the older 2.2 format into a current
// project, "v30.inf" beside the old file.
#include "evkind.h"
#include "upgrade.h"

#include <windows.h>

namespace {
zqdoc22 olddoc;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdline, int)
{
    initevkinds();
    int r = upconvrun(cmdline, olddoc, thedoc);
    olddoc.clear();
    thedoc.clear();
    freeevkinds();
    return r;
}

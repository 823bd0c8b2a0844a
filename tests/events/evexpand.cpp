// Expands the local path of an install-file event and prints, per install
// file, its local path and archive name separated by a tab.
//     evexpand LOCALPATH SOURCEDIR SOURCENAME
#include "everror.h"
#include "evfile.h"

#include <stdio.h>

static int failed = 0;

static void report(const char* text)
{
    fprintf(stderr, "%s\n", text);
    failed = 1;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: evexpand LOCALPATH SOURCEDIR SOURCENAME\n");
        return 2;
    }
    setevreporter(report);
    evfile e;
    e.local.set(argv[1]);
    e.srcdir.set(argv[2]);
    e.srcname.set(argv[3]);
    iflist out;
    e.autoupdate();
    if (failed || !e.getfiles(&out, 1) || failed)
        return 1;
    for (ifnode* r = out.first(); r; r = out.next(r)) {
        printf("%s\t%s\n", r->file->localtext(), r->file->archivetext());
        delete r->file;
    }
    return 0;
}

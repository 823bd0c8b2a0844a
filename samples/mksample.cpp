// Makes the bundled sample project: a new project with its default parts and
// script, two build styles and a filled-in summary, saved to the given path.
// The bundled samples/sample.inf was made as C:\quarn\samples\sample.inf, so
// its styles' directories name no machine's own folders.
#include "evkind.h"
#include "zqdoc.h"

#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: mksample OUT.inf\n");
        return 2;
    }
    initevkinds();
    if (!thedoc.newdoc("Sample Application", argv[1])) {
        fprintf(stderr, "cannot make the project\n");
        return 1;
    }
    docsum* s = thedoc.summary;
    s->creator.set("Sample Author");
    s->company.set("Example Company");
    s->keywords.set("sample; install");
    s->internet.set("sample@corvane.example");
    s->comment.set("The bundled sample project.");
    s->date.wYear = 1998;
    s->date.wMonth = 3;
    s->date.wDay = 14;
    thedoc.info->version1 = (1u << 16) | 2u;
    thedoc.info->version2 = (0u << 16) | 7u;
    if (!thedoc.save()) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    freeevkinds();
    return 0;
}

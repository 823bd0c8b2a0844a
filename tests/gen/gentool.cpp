// Makes one of the test projects, saves it and writes its generated source,
// for the checks that compile and run the source outside the builder.
//
//     gentool SCENE PROJECT SOURCE
#include <cstdio>

#include "everror.h"
#include "gensrc.h"
#include "scenes.h"
#include "zqdoc.h"

static void toerr(const char* text)
{
    fprintf(stderr, "%s\n", text);
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: gentool SCENE PROJECT SOURCE\n");
        return 2;
    }
    setevreporter(toerr);
    if (!makescene(argv[1], argv[2])) {
        fprintf(stderr, "no scene %s\n", argv[1]);
        return 2;
    }
    if (!thedoc.save()) {
        fprintf(stderr, "cannot save %s\n", argv[2]);
        return 1;
    }
    return writesource(conpath(argv[3])) ? 0 : 1;
}

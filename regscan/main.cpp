// regscan: converts a registry export file into the record file that the
// builder's registry editor imports.
#include "charstrm.h"
#include "regparse.h"
#include "regwrite.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    // The builder passes exactly two paths; anything else is not a run.
    if (argc != 3)
        return 0;
    // Messages end in a bare "\n", not the text mode's CR LF.
    _setmode(_fileno(stdout), _O_BINARY);

    cstrmfile in;
    if (!in.open(argv[1])) {
        printf("Unable to open %s\n", argv[1]);
        return 1;
    }
    regparser parser;
    reglist list;
    if (!parser.parse(in, &list)) {
        printf("%s\n", parser.msg);
        return 1;
    }
    std::string msg;
    if (!writerecords(argv[2], list, &msg)) {
        printf("%s\n", msg.c_str());
        return 1;
    }
    return 0;
}

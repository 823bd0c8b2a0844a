// The program the Python peers drive: makes the fixture project into a
// package and writes what the document recorded of it as JSON.
//     mkpeer DIR LAYOUT [make|remake]
// LAYOUT: files, stream, floppy-files, floppy-stream (tiny diskettes).
#include <stdio.h>
#include <string.h>
#include <string>
#include "build.h"
#include "mkfix.h"
#include "sysinfo.h"
#include "zqdoc.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: mkpeer DIR LAYOUT [make|remake]\n");
        return 2;
    }
    si.detect();
    std::string dir = argv[1], layout = argv[2];
    mkopts o;
    o.diskette = layout.rfind("floppy", 0) == 0;
    o.selfextract = layout.find("stream") != std::string::npos;
    if (o.diskette) {
        o.clusters = 24;        // 12 KB diskettes: the files span disks
        o.clustersize = 512;
    }
    if (!makefixture(dir, o)) {
        fprintf(stderr, "the fixture could not be made\n");
        return 3;
    }
    if (!makepackage(0)) {
        fprintf(stderr, "the make failed\n");
        return 4;
    }
    if (argc > 3 && strcmp(argv[3], "remake") == 0 && !makepackage(1)) {
        fprintf(stderr, "the second make failed\n");
        return 5;
    }
    std::string json = locationsjson();
    std::string out = dir + "\\locations.json";
    FILE* f = fopen(out.c_str(), "wb");
    if (!f || fwrite(json.data(), 1, json.size(), f) != json.size() || fclose(f) != 0)
        return 6;
    return 0;
}

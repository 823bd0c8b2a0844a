// docbench DIR: times save and load of projects with 5,000 and 50,000 events
// (every kind in turn, one auxiliary file per ten events, their file
// locations) in DIR; each time is the best of a few runs. Exits with 1 when
// the larger project costs more than 12 times the smaller one.
#include "../benchclock.h"
#include <windows.h>
#include <stdio.h>
#include <string>

#include "check.h"
#include "evkind.h"
#include "zqdoc.h"

namespace {

int build(const std::string& path, int events)
{
    zqdoc& d = thedoc;
    d.clear();
    if (!d.newdoc("Bench", path.c_str()))
        return 0;
    // Each new event goes in after the previous one, starting behind those newdoc may have made,
    // so the list keeps the order of creation.
    event* last = d.events.last();
    for (int i = 0; i < events; i++) {
        event* e = evkindat(i % evkindcount())->create();
        if (!e)
            return 0;
        e->description.printf("event %d", i);
        d.events.insertafter(last, e);
        last = e;
    }
    afnode* prev = nullptr;
    for (int i = 0; i < events / 10; i++) {
        afnode* a = new afnode;
        char name[64];
        snprintf(name, sizeof name, "c:\\src\\file%06d.dat", i);
        a->source.set(name);
        // The first 7 characters are the folder, so the target is the bare name, such as
        // file000012.dat.
        a->target.set(name + 7);
        d.auxfiles.insertafter(prev, a);
        prev = a;
    }
    return d.updatelocations(1);
}

struct timing {
    // Larger than any real time, so the first run replaces it.
    double save = 1e30;
    double load = 1e30;
};

int measure(const std::string& dir, int events, timing* t)
{
    std::string path = dir + "\\bench" + std::to_string(events) + ".inf";
    if (!build(path, events))
        return 0;
    for (int run = 0; run < 5; run++) {
        // Each load replaces the document with what was just saved, so later runs save a loaded
        // project instead of the built one. The minimum drops runs slowed by other work.
        double a = seconds();
        if (!thedoc.save())
            return 0;
        double b = seconds();
        if (!thedoc.load(path.c_str()))
            return 0;
        double c = seconds();
        t->save = std::min(t->save, b - a);
        t->load = std::min(t->load, c - b);
    }
    DeleteFileA(path.c_str());
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: docbench DIR\n");
        return 2;
    }
    setchecklog("NUL");
    initevkinds();
    timing small, large;
    if (!measure(argv[1], 5000, &small) || !measure(argv[1], 50000, &large)) {
        fprintf(stderr, "docbench: a project could not be made, saved or loaded\n");
        return 2;
    }
    // Ten times the events should cost about ten times as much; the limit of 12 leaves a fifth for
    // noise, while quadratic growth would come near 100.
    double a = small.save + small.load, b = large.save + large.load;
    printf("events   save s    load s\n");
    printf("%6d %8.4f %9.4f\n", 5000, small.save, small.load);
    printf("%6d %8.4f %9.4f\n", 50000, large.save, large.load);
    printf("50,000 events cost %.1f times 5,000 (at most 12)\n", b / a);
    return b / a <= 12 ? 0 : 1;
}

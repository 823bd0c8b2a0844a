// The make benchmark's Windows side:
//     makebench zlib SRCDIR OUTDIR          every file below SRCDIR through zlib level 9 (gzip)
//     makebench make DIR SRCDIR LAYOUT      a project over SRCDIR made into DIR (LAYOUT files or stream),
//                                           then made again with nothing changed
// Prints one line per step: its name, seconds, and for the makes the seconds
// spent in the build's fixed waits.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "build.h"
#include "evfile.h"
#include "evkind.h"
#include "sysinfo.h"
#include "mkfix.h"
#include "zqdoc.h"

static double seconds()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

// The floor: each file read in blocks of 1024 bytes and deflated at level 9
// into a gzip file, as the writer feeds the compressor.
static int zlibfloor(const std::string& src, const std::string& out)
{
    std::vector<std::string> names = filesbelow(src);
    double t0 = seconds();
    uint64_t in = 0, outn = 0;
    static unsigned char ibuf[1024], obuf[65536];
    for (auto& n : names) {
        FILE* f = fopen((src + "\\" + n).c_str(), "rb");
        std::string target = out + "\\" + n + ".gz";
        for (size_t i = 0; i < target.size(); i++)
            if (target[i] == '\\' && i > 2)
                CreateDirectoryA(target.substr(0, i).c_str(), 0);
        FILE* g = fopen(target.c_str(), "wb");
        if (!f || !g)
            return 0;
        z_stream z = {};
        deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        int flush = Z_NO_FLUSH;
        do {
            z.avail_in = (uInt)fread(ibuf, 1, sizeof ibuf, f);
            z.next_in = ibuf;
            in += z.avail_in;
            flush = z.avail_in < sizeof ibuf ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.avail_out = sizeof obuf;
                z.next_out = obuf;
                deflate(&z, flush);
                size_t k = sizeof obuf - z.avail_out;
                fwrite(obuf, 1, k, g);
                outn += k;
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
        fclose(f);
        fclose(g);
    }
    printf("zlib %.3f %llu %llu %u\n", seconds() - t0, (unsigned long long)in, (unsigned long long)outn,
           (unsigned)names.size());
    return 1;
}

static int makebench(const std::string& dir, const std::string& src, int selfextract)
{
    // As the program's start-up does: both libraries stay loaded for the run.
    LoadLibraryA("zpack.dll");
    LoadLibraryA("zunpack.dll");
    initevkinds();
    si.detect();
    if (!thedoc.newdoc("Bench App", (dir + "\\bench.inf").c_str()))
        return 0;
    evfile* e = new evfile;
    e->local.set(("++" + src + "\\*.*").c_str());
    e->srcdir.set("$s");
    thedoc.events.insertafter(thedoc.events.last(), e);
    thedoc.setstyle(0);
    bstl* s = thedoc.build->currentstyle();
    s->selfextract = selfextract;
    s->disks.insertafter(nullptr, new ddnode);
    if (!thedoc.save())
        return 0;
    const char* steps[] = { "make", "remake" };
    for (int i = 0; i < 2; i++) {
        buildpaused = 0;
        double t0 = seconds();
        if (!makepackage(i)) {
            fprintf(stderr, "%s failed\n", steps[i]);
            return 0;
        }
        printf("%s %.3f %.3f\n", steps[i], seconds() - t0, buildpaused / 1000.0);
        fflush(stdout);
    }
    return 1;
}

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "zlib") == 0)
        return zlibfloor(argv[2], argv[3]) ? 0 : 1;
    if (argc == 5 && strcmp(argv[1], "make") == 0)
        return makebench(argv[2], argv[3], strcmp(argv[4], "stream") == 0) ? 0 : 1;
    fprintf(stderr, "usage: makebench zlib SRC OUT | makebench make DIR SRC files|stream\n");
    return 2;
}

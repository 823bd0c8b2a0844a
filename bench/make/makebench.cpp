// The make benchmark's Windows side:
//     makebench floor SRCDIR OUTDIR        every file below SRCDIR read whole and deflated (raw,
//                                          level 9, window bits -15, memory level 8) into OUTDIR
//     makebench project FILE SRCDIR LAYOUT a new project FILE over SRCDIR (LAYOUT files or stream):
//                                          the default script, one install-file event, one style
//                                          of that layout with one disk description
// The floor prints "floor SECONDS BYTESIN BYTESOUT FILES"; the make itself is
// timed by bench/make/run as the author runs it, quarn.exe FILE -m -x.
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "evfile.h"
#include "evkind.h"
#include "../benchclock.h"
#include "mkfix.h"
#include "sysinfo.h"
#include "zqdoc.h"

static int wholefloor(const std::string& src, const std::string& out)
{
    std::vector<std::string> names = filesbelow(src);
    double t0 = seconds();
    uint64_t in = 0, outn = 0;
    std::vector<unsigned char> ibuf, obuf;
    for (auto& n : names) {
        FILE* f = fopen((src + "\\" + n).c_str(), "rb");
        if (!f)
            return 0;
        fseek(f, 0, SEEK_END);
        long size = ftell(f);
        fseek(f, 0, SEEK_SET);
        ibuf.resize(size > 0 ? (size_t)size : 1);
        size_t got = fread(ibuf.data(), 1, (size_t)size, f);
        fclose(f);
        if ((long)got != size)
            return 0;
        z_stream z = {};
        if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return 0;
        obuf.resize(deflateBound(&z, (uLong)size));
        z.next_in = ibuf.data();
        z.avail_in = (uInt)size;
        z.next_out = obuf.data();
        z.avail_out = (uInt)obuf.size();
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            return 0;
        size_t k = obuf.size() - z.avail_out;
        deflateEnd(&z);
        std::string target = out + "\\" + n + ".z";
        for (size_t i = 3; i < target.size(); i++)
            if (target[i] == '\\')
                CreateDirectoryA(target.substr(0, i).c_str(), 0);
        FILE* g = fopen(target.c_str(), "wb");
        if (!g || fwrite(obuf.data(), 1, k, g) != k || fclose(g) != 0)
            return 0;
        in += (uint64_t)size;
        outn += k;
    }
    printf("floor %.3f %llu %llu %u\n", seconds() - t0, (unsigned long long)in, (unsigned long long)outn,
           (unsigned)names.size());
    return 1;
}

static int project(const std::string& inf, const std::string& src, int selfextract)
{
    initevkinds();
    si.detect();
    if (!thedoc.newdoc("Bench App", inf.c_str()))
        return 0;
    evfile* e = new evfile;
    e->local.set(("++" + src + "\\*.*").c_str());
    e->srcdir.set("$s");
    thedoc.events.insertafter(thedoc.events.last(), e);
    thedoc.setstyle(0);
    bstl* s = thedoc.build->currentstyle();
    s->selfextract = selfextract;
    s->disks.insertafter(nullptr, new ddnode);
    return thedoc.save();
}

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "floor") == 0)
        return wholefloor(argv[2], argv[3]) ? 0 : 1;
    if (argc == 5 && strcmp(argv[1], "project") == 0)
        return project(argv[2], argv[3], strcmp(argv[4], "stream") == 0) ? 0 : 1;
    fprintf(stderr, "usage: makebench floor SRC OUT | makebench project FILE SRC files|stream\n");
    return 2;
}

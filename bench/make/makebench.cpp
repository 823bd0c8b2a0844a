// The make benchmark's Windows side:
//     makebench floor SRCDIR OUTDIR        every file below SRCDIR read whole and deflated (raw,
//                                          level 9, window bits -15, memory level 8) into OUTDIR
//     makebench project FILE SRCDIR LAYOUT a new project FILE over SRCDIR (LAYOUT files or stream):
//                                          the default script, one install-file event, one style
//                                          of that layout with one disk description
//     makebench calls                      the cost of a call to Wine's server and of a window
// The floor prints "floor SECONDS BYTESIN BYTESOUT FILES"; calls prints "calls
// MICROSECONDS-A-CALL MICROSECONDS-A-CHILD MICROSECONDS-A-COMBO". The make
// itself is timed by bench/make/run as the author runs it, quarn.exe FILE -m -x.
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

// What the views of an opened project are made of, as Wine makes them: a
// window property set is one call to its server; a static child and a
// drop-down combo box (whose list is a window of its own beside the desktop),
// each made and destroyed.
static int calls()
{
    HWND host = CreateWindowA("STATIC", "", WS_OVERLAPPED, 0, 0, 200, 200, 0, 0, 0, 0);
    if (!host)
        return 0;
    const int n = 2000, m = 40;
    double t0 = seconds();
    for (int i = 0; i < n; i++)
        SetPropA(host, "makebench", (HANDLE)(INT_PTR)(i + 1));
    double call = (seconds() - t0) / n;
    RemovePropA(host, "makebench");
    double per[2];
    const char* cls[2] = { "STATIC", "COMBOBOX" };
    DWORD style[2] = { SS_LEFT, CBS_DROPDOWNLIST | WS_VSCROLL };
    for (int k = 0; k < 2; k++) {
        t0 = seconds();
        for (int i = 0; i < m; i++) {
            HWND c = CreateWindowA(cls[k], "x", WS_CHILD | WS_VISIBLE | style[k], 0, 0, 100, 100, host, 0, 0, 0);
            if (c)
                DestroyWindow(c);
        }
        per[k] = (seconds() - t0) / m;
    }
    DestroyWindow(host);
    printf("calls %.1f %.1f %.1f\n", call * 1e6, per[0] * 1e6, per[1] * 1e6);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "calls") == 0)
        return calls() ? 0 : 1;
    if (argc == 4 && strcmp(argv[1], "floor") == 0)
        return wholefloor(argv[2], argv[3]) ? 0 : 1;
    if (argc == 5 && strcmp(argv[1], "project") == 0)
        return project(argv[2], argv[3], strcmp(argv[4], "stream") == 0) ? 0 : 1;
    fprintf(stderr, "usage: makebench floor SRC OUT | makebench project FILE SRC files|stream | makebench calls\n");
    return 2;
}

// upconvbench DIR: times the reading and the upgrade of old (2.2) project
// files with 10,000 and 100,000 records: as many script records, program
// items, INI entries and auxiliary files each (a quarter of the records
// each), written in DIR. Each time is the best of a few runs. Exits with 1
// when the larger file costs more than 12 times the smaller one: both must
// grow with the number of records, not with its square.
#include "../benchclock.h"
#include <windows.h>
#include <algorithm>
#include <stdio.h>
#include <string>

#include "check.h"
#include "evkind.h"
#include "upgrade.h"

namespace {

// The old format's pieces: 4-byte ints and texts of a length byte.
struct writer {
    std::string b;
    void num(int32_t v) { b.append((const char*)&v, 4); }
    void text(const std::string& t)
    {
        if (t.size() < 255)
            b += (char)t.size();
        else {
            b += (char)255;
            num((int32_t)t.size());
        }
        b += t;
    }
};

// An old file of records records: a quarter each of script records (user
// code, "... = ..." and "SetINIentries()" in turn), program items, INI
// entries and auxiliary files.
std::string oldfile(int records)
{
    int each = records / 4;
    writer w;
    w.num(210);
    for (int v : { 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0 })
        w.num(v);
    w.b.append(16, '\0');
    w.num(1);
    w.num(0);
    for (const char* t : { "", "", "Bench", "" })
        w.text(t);
    w.b.append(48, '\0');
    w.num(0);                       // file entries
    w.num(each);                    // program items
    for (int i = 0; i < each; i++) {
        w.num(0);
        w.text("item " + std::to_string(i));
        w.text("Group");
        w.text("$i\\prog.exe");
        w.text("");
        w.text("$i");
    }
    w.num(each);                    // INI entries
    for (int i = 0; i < each; i++) {
        w.num(0);
        w.text("$w\\bench.ini");
        w.text("section");
        w.text("key" + std::to_string(i));
        w.text("value");
    }
    w.num(0);                       // registry values
    w.num(0);                       // screen texts
    w.num(each);                    // the script
    for (int i = 0; i < each; i++) {
        int type = i == 0 ? 4 : i == 1 ? 5 : i % 2 ? 10 : 7;
        w.num(type);
        w.text("1");
        if (type == 10)
            w.text("// user code " + std::to_string(i));
        else if (type == 7) {
            w.text("v" + std::to_string(i));
            w.text("1 + 1");
        }
    }
    w.num(0);                       // dialog names
    w.num(0);                       // disk labels
    w.num(0);                       // components
    w.num(each);                    // the first auxiliary-file list
    for (int i = 0; i < each; i++) {
        w.num(0);
        w.text("file" + std::to_string(i) + ".dat");
        w.text("c:\\src\\file" + std::to_string(i) + ".dat");
    }
    w.num(0);
    return w.b;
}

struct timing {
    double read = 1e30;
    double upgrade = 1e30;
};

int measure(const std::string& dir, int records, timing* t)
{
    std::string path = dir + "\\old" + std::to_string(records) + ".inf";
    std::string data = oldfile(records);
    FILE* f = fopen(path.c_str(), "wb");
    if (!f || fwrite(data.data(), 1, data.size(), f) != data.size() || fclose(f) != 0)
        return 0;
    std::string out = dir + "\\v30.inf";
    zqdoc22 old;
    for (int run = 0; run < 3; run++) {
        double a = seconds();
        if (old.read(path.c_str()) != zqdoc22::readok)
            return 0;
        double b = seconds();
        upnotes notes;
        if (upgrade(old, thedoc, out.c_str(), &notes) != upconvok)
            return 0;
        double c = seconds();
        t->read = std::min(t->read, b - a);
        t->upgrade = std::min(t->upgrade, c - b);
        thedoc.clear();
        old.clear();
    }
    DeleteFileA(path.c_str());
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: upconvbench DIR\n");
        return 2;
    }
    setchecklog("NUL");
    initevkinds();
    timing small, large;
    if (!measure(argv[1], 10000, &small) || !measure(argv[1], 100000, &large)) {
        fprintf(stderr, "upconvbench: an old file could not be written, read or upgraded\n");
        return 2;
    }
    printf("records   read s   upgrade s\n");
    printf("%7d %8.4f %11.4f\n", 10000, small.read, small.upgrade);
    printf("%7d %8.4f %11.4f\n", 100000, large.read, large.upgrade);
    double r = large.read / small.read, u = large.upgrade / small.upgrade;
    printf("100,000 records cost %.1f times 10,000 to read, %.1f times to upgrade (at most 12)\n", r,
           u);
    freeevkinds();
    return r <= 12 && u <= 12 ? 0 : 1;
}

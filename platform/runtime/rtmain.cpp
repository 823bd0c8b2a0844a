// The entry point of the installer stand-in that the loader starts:
//
//     zqmain CATALOGUE [/report FILE]
//
// Like the prebuilt stand-in it reads the catalogue and lists the file
// locations of the current build style (target, archive name, size, disk,
// offset, separated by tabs); then it builds the project's controller
// through makeic and runs the script's code cases in script order, one line
// per call with its result, and lists the variables. The report goes to the
// file when one is named, else into a message box. It installs nothing.
#include "zqtest.h"
#include "evautox.h"

#include "rtcat.h"
#include "rtlog.h"

zqcatalog zqd = {0, 0};

// Without a report file the report is kept in a temporary file and shown.
static void showreport(const char* path)
{
    FILE* f = fopen(path, "rb");
    static char text[16384];
    size_t n = f ? fread(text, 1, sizeof text - 1, f) : 0;
    text[n] = 0;
    if (f)
        fclose(f);
    MessageBoxA(0, text, "Installer", MB_OK | MB_ICONINFORMATION);
}

static void reportvars(zqtest* t, const rtcatalog& cat)
{
    for (int i = 0; i < cat.nvars; i++) {
        char name[80];
        strcpy(name, cat.vars[i].name);
        if (cat.vars[i].isint) {
            int* v = t->fetchvari(name, FALSE);
            rtlog("int %s = %d", name, v ? *v : 0);
        } else {
            char* v = t->fetchvart(name, FALSE);
            rtlogtext("text ", name, v ? v : "");
        }
    }
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        MessageBoxA(0, "Usage: zqmain CATALOGUE [/report FILE]", "Installer", MB_OK | MB_ICONSTOP);
        return 2;
    }
    const char* catalogue = argv[1];
    char report[MAX_PATH] = "";
    for (int i = 2; i + 1 < argc; i++)
        if (!lstrcmpiA(argv[i], "/report"))
            snprintf(report, sizeof report, "%s", argv[i + 1]);
    int shown = !report[0];
    char tmp[MAX_PATH];
    if (shown && (!GetTempPathA(sizeof tmp, tmp) || !GetTempFileNameA(tmp, "zqr", 0, report)))
        return 4;
    if (!rtopenlog(report))
        return 4;
    rtcatalog cat;
    if (!rtloadcat(catalogue, &cat, rtlogfile())) {
        rtcloselog();
        if (shown) {
            showreport(report);
            DeleteFileA(report);
        }
        return 3;
    }
    zqd.count = cat.count;
    zqd.vs = new void*[cat.count ? cat.count : 1];
    for (int i = 0; i < cat.count; i++) {
        evautox* rec = new evautox;
        rec->autox = cat.events[i].text ? cat.events[i].text : "";
        zqd.vs[i] = rec;
    }
    zqtest* t = static_cast<zqtest*>(makeic());
    for (int i = 0; i < cat.count; i++) {
        int r = -1;
        BOOL b = t->doitcom((DWORD)i, &r);
        rtlog("doitcom %d type %d = %d r %d", i, cat.events[i].type, (int)b, r);
    }
    reportvars(t, cat);
    delete t;
    for (int i = 0; i < cat.count; i++)
        delete (evautox*)zqd.vs[i];
    delete[] zqd.vs;
    rtfreecat(&cat);
    rtlog("done");
    int ok = rtcloselog();
    if (shown) {
        showreport(report);
        DeleteFileA(report);
    }
    return ok ? 0 : 4;
}

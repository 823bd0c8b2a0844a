// The entry point of the installer stand-in: reads its catalogue, reports the
// file locations, builds the project's controller through makeic and runs the
// script's code cases in script order, reporting each call and its result.
// It installs nothing.
//
//     zqmain [CATALOGUE [REPORT]]
//
// The catalogue defaults to "install.in_" beside the program, the report to
// "zqmain.log" beside it.
#include "zqtest.h"
#include "evautox.h"

#include "rtcat.h"
#include "rtlog.h"

zqcatalog zqd = {0, 0};

// "name" beside the program.
static void besideprogram(const char* name, char* out)
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(0, self, sizeof self);
    if (n == 0 || n >= sizeof self)
        self[0] = 0;
    char* slash = strrchr(self, '\\');
    if (slash)
        slash[1] = 0;
    else
        self[0] = 0;
    snprintf(out, MAX_PATH, "%s%s", self, name);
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
    char catalogue[MAX_PATH], report[MAX_PATH];
    if (argc > 1)
        snprintf(catalogue, sizeof catalogue, "%s", argv[1]);
    else
        besideprogram("install.in_", catalogue);
    if (argc > 2)
        snprintf(report, sizeof report, "%s", argv[2]);
    else
        besideprogram("zqmain.log", report);
    if (!rtopenlog(report))
        return 2;
    rtcatalog cat;
    if (!rtloadcat(catalogue, &cat, rtlogfile())) {
        rtcloselog();
        return 1;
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
    return rtcloselog() ? 0 : 2;
}

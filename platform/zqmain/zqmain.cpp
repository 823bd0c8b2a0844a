// The installer stand-in that the loader starts with the catalogue's path:
//     zqmain CATALOGUE [/report FILE]
// It reads the catalogue (the project file as the builder saved it) and
// lists what it would install, one line per file location of the current
// build style: target path, archive name, size, disk and offset, separated
// by tabs. The list goes to the report file when one is named, else into a
// message box. Nothing is installed.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

#include "errout.h"
#include "evfile.h"
#include "evkind.h"
#include "zqdoc.h"

static const char caption[] = "Installer";

static void fail(const char* text)
{
    errout(text, caption);
}

// Where the install script puts a file: the target folder and name of the
// install-file event that hands it to the build; a file of a pattern keeps
// its place below the pattern's folder. Files no event names (the loader,
// the language files) are shown by their archive names.
static std::string target(distf* f)
{
    for (event* e = thedoc.events.first(); e; e = thedoc.events.next(e)) {
        if (e->typeid_() != 3)
            continue;
        evfile* ev = static_cast<evfile*>(e);
        for (ifnode* r = ev->files.first(); r; r = ev->files.next(r)) {
            if (r->file != f)
                continue;
            std::string name = ev->tgtname.text();
            if (ev->locals.count() != 1 || name.empty() || name.find_first_of("*?") != std::string::npos) {
                // a file of a pattern keeps its place below the pattern's folder
                name = f->archivetext();
                const char* sub = ev->srcdir.length() > 3 ? ev->srcdir.text() + 3 : "";
                size_t n = strlen(sub);
                if (n && name.size() > n && _strnicmp(name.c_str(), sub, n) == 0 && name[n] == '\\')
                    name = name.substr(n + 1);
            }
            return std::string(ev->tgtdir.text()) + "\\" + name;
        }
    }
    return std::string("(package) ") + f->archivetext();
}

static std::string listing()
{
    std::string out;
    bstl* style = thedoc.build ? thedoc.build->currentstyle() : nullptr;
    if (!style)
        return out;
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l)) {
        distf* f = l->file();
        if (!f)
            continue;
        char line[1200];
        snprintf(line, sizeof line, "%s\t%s\t%u\t%d\t%u\r\n", target(f).c_str(), f->archivetext(),
                 (unsigned)f->origsize(), l->firstdisk + 1, (unsigned)l->offset);
        out += line;
    }
    return out;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc < 2) {
        fail("Usage: zqmain CATALOGUE [/report FILE]");
        return 2;
    }
    const char* report = nullptr;
    for (int i = 2; i + 1 < __argc; i++)
        if (lstrcmpiA(__argv[i], "/report") == 0)
            report = __argv[i + 1];
    initevkinds();
    if (!thedoc.load(__argv[1])) {
        char text[600];
        thedoc.loadmessage(text, sizeof text, __argv[1]);
        fail(text);
        return 3;
    }
    std::string text = listing();
    if (report) {
        FILE* f = fopen(report, "wb");
        int ok = f && fwrite(text.data(), 1, text.size(), f) == text.size();
        if (f && fclose(f) != 0)
            ok = 0;
        if (!ok) {
            fail("Unable to write the report");
            return 4;
        }
        return 0;
    }
    std::string shown = "This installer only shows what it would install:\r\n\r\n" + text;
    MessageBoxA(0, shown.c_str(), caption, MB_OK | MB_ICONINFORMATION);
    return 0;
}

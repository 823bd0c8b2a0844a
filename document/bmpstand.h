// Stand-in for the picture source until the picture module is built: a file
// with up to two colour-depth variants, as stored in the project file.
#pragma once

#include <stdio.h>
#include <string.h>
#include "fpath.h"
#include "iflist.h"

// Stores a picture's base path with a variant count and lists the matching files for the install.
// read accepts counts 0 to 2, which keeps addfiles within its three suffixes. addfiles creates one
// compressed auxiliary record per variant and appends it to the caller's list.
class bmpsrc : public strmsrc {
public:
    bmpsrc() : file("c:\\pict.bmp") {}
    void copy(const bmpsrc& o) { variants = o.variants; file = o.file; }
    int read(ibstrm* s) override
    {
        return s->readint(&variants) && s->readpath(&file) && variants >= 0 && variants <= 2;
    }
    int write(obstrm* s) override { return s->writeint(variants) && s->writepath(file); }
    int addfiles(iflist* list)
    {
        static const char* const suffix[] = { "", "256", "64k" };
        for (int i = 0; i <= variants; i++) {
            char name[maxpath];
            const char* p = file.get();
            const char* dot = strrchr(p, '.');
            int n = dot ? (int)(dot - p) : (int)strlen(p);
            // For c:\pict.bmp n is 7, so variants 2 gives c:\pict.bmp, c:\pict256.bmp and
            // c:\pict64k.bmp; the archive name is the part after the last backslash.
            snprintf(name, sizeof name, "%.*s%s%s", n, p, suffix[i], dot ? dot : "");
            ifnode* ref;
            dfnode* rec;
            if (!newifnode(&ref, &rec))
                return 0;
            const char* base = strrchr(name, '\\');
            rec->aux = 1;
            rec->compressed = 1;
            rec->local.set(name);
            rec->archive.set(base ? base + 1 : name);
            list->insertafter(list->last(), ref);
        }
        return 1;
    }
    int variants = 0;
    stcpath file;
};

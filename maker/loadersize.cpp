// Settling the loader's recorded size before a pass saves the project.
#include "loadersize.h"

#include <vector>
#include "instexe.h"
#include "precomp.h"
#include "zqdoc.h"
#include "zqhead.h"

static int64_t sizeof_(const abspath& p)
{
    return p.exists() ? p.size() : -1;
}

int settleloadersize(bstl* style)
{
    if (!style || style->selfextract)
        return 0;
    flnode* first = style->locations.first();
    if (!first || !first->valid || !first->file())
        return 0;
    // The pieces of "install.exe" other than the project, as an incremental
    // assembly reuses them: the installer compressed by the last pass.
    stcpath stub, unz, mainz, exe;
    if (!programfile(&stub, "ldstub.exe") || !programfile(&unz, "zunpack.dll")
        || !mainz.join(style->tempdir.get(), "zqmain.ex_") || !exe.join(style->tempdir.get(), "install.exe"))
        return 0;
    int64_t stublen = sizeof_(stub), unzlen = sizeof_(unz), mainlen = sizeof_(mainz), oldlen = sizeof_(exe);
    int64_t iconlen = 0;
    if (!thedoc.loader->icon.isempty() && (iconlen = sizeof_(thedoc.loader->icon)) < 0)
        return 0;
    if (stublen < 0 || unzlen < 0 || mainlen < 0 || oldlen < 0)
        return 0;
    // The installer is compressed again when its source is newer: then its
    // size is not known here.
    stcpath mainsrc;
    if (!(style->compiler ? mainsrc.join(style->userdir.get(), "zqmain.exe") : programfile(&mainsrc, "zqmain.exe"))
        || !mainsrc.exists())
        return 0;
    int c = mainz.compareftime(mainsrc);
    if (c != 0 && c != 1)
        return 0;
    int64_t fixed = stublen + zqheadsize + iconlen + unzlen + mainlen;
    // The length the assembly gives when the project records the size g.
    // Recording a new size also counts one location change, and the count
    // travels in the project too: each trial sets both as the setter will.
    distf* rec = first->file();
    uint32_t was = rec->origsize();
    int changes = thedoc.current.locchanges;
    auto lengthfor = [&](int64_t g, int64_t* len) {
        rec->setorigsize((uint32_t)g);
        thedoc.current.locchanges = changes + (g != (int64_t)was);
        std::vector<unsigned char> image, packed;
        if (!thedoc.image(&image) || !gzbytes(image.data(), image.size(), &packed))
            return 0;
        *len = fixed + (int64_t)packed.size();
        // the assembly keeps the old length of a slightly longer old file
        if (oldlen > *len && oldlen - *len < 64)
            *len = oldlen;
        return *len <= 0xFFFFFFFFll ? 1 : 0;
    };
    // Following the length settles at once or swings between two or three
    // values a byte or two apart; one of their neighbours is then the size
    // that gives itself.
    int64_t g = was, len = 0, found = -1;
    for (int round = 0; round < 4 && found < 0; round++) {
        if (!lengthfor(g, &len))
            break;
        if (len == g)
            found = g;
        g = len;
    }
    for (int d = 0; d <= 4 && found < 0 && len > 0; d++)
        for (int sign : { 1, -1 }) {
            int64_t c = len + sign * d, l = 0;
            if (found < 0 && (d || sign > 0) && c > 0 && lengthfor(c, &l) && l == c)
                found = c;
        }
    rec->setorigsize(was);
    thedoc.current.locchanges = changes;
    if (found < 0)
        return 0;
    first->setorigsize((uint32_t)found);
    return 1;
}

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
    // Each round records the size the last one found; the recorded number
    // barely moves the compressed project's length, so this ends at once.
    for (int round = 0; round < 8; round++) {
        std::vector<unsigned char> image, packed;
        if (!thedoc.image(&image) || !gzbytes(image.data(), image.size(), &packed))
            return 0;
        int64_t len = fixed + (int64_t)packed.size();
        // the assembly keeps the old length of a slightly longer old file
        if (oldlen > len && oldlen - len < 64)
            len = oldlen;
        if (len > 0xFFFFFFFFll)
            return 0;
        if ((int64_t)first->file()->origsize() == len)
            return 1;
        first->setorigsize((uint32_t)len);
    }
    return 0;
}

// Settling the loader's recorded size before a pass saves the project.
#include "loadersize.h"

#include <vector>
#include "instexe.h"
#include "precomp.h"
#include "zqdoc.h"
#include "zqhead.h"

int settleloadersize(bstl* style)
{
    // On diskettes the loader's length moves the cut between diskettes.
    if (!style || (style->selfextract && style->disktype == 1))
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
    // -1 for a file that is not there
    int64_t stublen = stub.size(), unzlen = unz.size(), mainlen = mainz.size(), oldlen = exe.size();
    int64_t iconlen = 0;
    if (!thedoc.loader->icon.isempty() && (iconlen = thedoc.loader->icon.size()) < 0)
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
    // In a stream every file after the loader starts where the loader's
    // length puts it: those the writer placed move with it.
    std::vector<floc*> after;
    if (style->selfextract)
        for (flnode* l = style->locations.next(first); l; l = style->locations.next(l))
            if (l->valid)
                after.push_back(l);
    std::vector<uint32_t> at;
    for (floc* l : after)
        at.push_back(l->offset);
    // The length the assembly gives when the project records the size g.
    // Recording a new size also counts one location change (and so does each
    // moved offset), and the count travels in the project too: each trial
    // sets all of them as the setters will.
    distf* rec = first->file();
    uint32_t was = rec->origsize();
    int changes = thedoc.current.locchanges;
    auto place = [&](int64_t g) {
        rec->setorigsize((uint32_t)g);
        for (size_t i = 0; i < after.size(); i++)
            after[i]->offset = (uint32_t)(at[i] + (g - (int64_t)was));
        thedoc.current.locchanges = changes + (g != (int64_t)was ? 1 + (int)after.size() : 0);
    };
    auto lengthfor = [&](int64_t g, int64_t* len) {
        place(g);
        std::vector<unsigned char> image, packed;
        if (!thedoc.image(&image) || !gzbytes(image.data(), image.size(), &packed))
            return 0;
        *len = fixed + (int64_t)packed.size();
        // The assembly keeps the old length of a slightly longer old file,
        // and the old file is made g long below: a project that records g
        // and compresses a few bytes shorter still makes a loader of g.
        if (g > *len && g - *len < 64)
            *len = g;
        return *len <= 0xFFFFFFFFll ? 1 : 0;
    };
    // Following the length settles at once; should it swing, one of its
    // neighbours is the size that gives itself.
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
    place(was);
    thedoc.current.locchanges = changes;
    if (found < 0)
        return 0;
    // The last pass's loader, which this pass replaces, is given the
    // settled length (its tail is never read): the assembly then keeps that
    // length, or makes exactly it.
    if (oldlen != found && !exe.truncate(found))
        return 0;
    if (found == (int64_t)was)
        return 1;
    int64_t delta = found - (int64_t)was;
    for (uint32_t o : at)
        if ((int64_t)o + delta < 0 || (int64_t)o + delta > 0xFFFFFFFFll)
            return 0;
    first->setorigsize((uint32_t)found);
    for (size_t i = 0; i < after.size(); i++)
        after[i]->setoffset((uint32_t)(at[i] + delta));
    // The moved files' bytes are still at their old places.
    return after.empty() ? 1 : 2;
}

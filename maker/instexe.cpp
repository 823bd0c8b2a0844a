// Assembling "install.exe".
#include "instexe.h"

#include <stdio.h>
#include "bldinfo.h"
#include "fileops.h"
#include "installr.h"
#include "ownerstack.h"
#include "zqdoc.h"
#include "zqhead.h"

int programfile(varpath* out, const char* name)
{
    stcpath dir;
    return dir.setmoduledir() && out->join(dir.get(), name);
}

// With make 0 this compresses every time. With make 1 a target of the same age (0) or newer (1) is
// kept; any other comparison result leads to a fresh compression.
int compressifolder(int make, const abspath& source, const abspath& target)
{
    if (make && source.exists() && target.exists()) {
        int c = target.compareftime(source);
        if (c == 0 || c == 1)
            return 1;
    }
    installr engine;
    return engine.compresscopy(source.get(), target.get());
}

// Append a whole file in blocks of 2048 bytes.
static int appendfile(FILE* out, const abspath& outpath, const abspath& path)
{
    fileholder in(fopen(path.get(), "rb"));
    if (!in.file) {
        appowners.errorbox("Unable to open %s", path.get());
        return 0;
    }
    char buf[2048];
    for (;;) {
        size_t n = fread(buf, 1, sizeof buf, in.file);
        if (fwrite(buf, 1, n, out) != n) {
            appowners.errorbox("Unable to write to %s", outpath.get());
            return 0;
        }
        // A short block ends the loop, so a file of 4096 bytes takes two full reads and an empty
        // one. A read error also gives a short block, hence the ferror test after the loop.
        if (n < sizeof buf)
            break;
    }
    if (ferror(in.file)) {
        appowners.errorbox("Unable to open %s", path.get());
        return 0;
    }
    return 1;
}

int makeinstallexe(int make)
{
    bstl* style = thedoc.build ? thedoc.build->currentstyle() : nullptr;
    if (!style)
        return 0;
    stcpath stub, unz, mainsrc, mainz, catz, newexe, exe;
    // A style with a compiler takes the "zqmain.exe" built in its user directory, so
    // generateinstaller has to have succeeded before this runs.
    if (!programfile(&stub, "ldstub.exe") || !programfile(&unz, "zunpack.dll")
        || !(style->compiler ? mainsrc.join(style->userdir.get(), "zqmain.exe")
                             : programfile(&mainsrc, "zqmain.exe"))
        || !mainz.join(style->tempdir.get(), "zqmain.ex_")
        || !catz.join(style->tempdir.get(), "install.in_")
        || !newexe.join(style->tempdir.get(), "install.new")
        || !exe.join(style->tempdir.get(), "install.exe")) {
        appowners.errorbox("Unable to open %s", style->tempdir.get());
        return 0;
    }
    // The header goes in front of the pieces it measures, so both compressions must finish and all
    // sizes be known before anything is appended. A size query that gives no positive number is
    // stored as 0 for the icon and the decompressor.
    zqhead h;
    const stcpath& icon = thedoc.loader->icon;
    h.freespace = thedoc.loader->freespace;
    if (!icon.isempty()) {
        int64_t n = icon.size();
        h.iconsize = n > 0 ? (uint32_t)n : 0;
    }
    int64_t n = unz.size();
    h.unzsize = n > 0 ? (uint32_t)n : 0;

    if (!compressifolder(make, mainsrc, mainz))
        return 0;
    h.mainsize = (uint32_t)mainz.size();
    if (!compressifolder(make, thedoc.projectfile, catz))
        return 0;
    h.catsize = (uint32_t)catz.size();

    installr engine;
    // The package grows on a copy of the stub under a temporary name, opened for appending, which
    // keeps the stub's bytes at the front.
    if (!engine.copy(stub.get(), newexe.get()))
        return 0;
    {
        fileholder out(fopen(newexe.get(), "ab"));
        if (!out.file) {
            appowners.errorbox("Unable to open %s", newexe.get());
            return 0;
        }
        unsigned char raw[zqheadsize];
        zqpack(thedoc.loader->message.text(), h, raw);
        if (fwrite(raw, 1, sizeof raw, out.file) != sizeof raw) {
            appowners.errorbox("Unable to write to %s", newexe.get());
            return 0;
        }
        // The pieces are appended in a fixed order: icon if there is one, decompressor, installer,
        // catalogue. The header holds sizes, so a change of order here has to be matched by
        // whatever reads the package.
        if ((!icon.isempty() && !appendfile(out.file, newexe, icon)) || !appendfile(out.file, newexe, unz)
            || !appendfile(out.file, newexe, mainz) || !appendfile(out.file, newexe, catz))
            return 0;
        // Closed explicitly because buffered bytes may fail to reach the disk only now, and
        // because the size is read below.
        if (!out.close()) {
            appowners.errorbox("Unable to write to %s", newexe.get());
            return 0;
        }
    }
    // A slightly shorter new file keeps the old length, so that an unchanged
    // self-extracting stream needs no moving of the data behind it.
    int64_t oldlen = exe.exists() ? exe.size() : -1;
    int64_t newlen = newexe.size();
    // An old length of 100000 and a new one of 99970 add 30 zero bytes. A gap of 64 or more is
    // left as it is, so at most 63 bytes are taken from the buffer.
    if (oldlen > newlen && oldlen - newlen < 64) {
        fileholder out(fopen(newexe.get(), "ab"));
        char zeros[64] = {};
        if (!out.file || fwrite(zeros, 1, (size_t)(oldlen - newlen), out.file) != (size_t)(oldlen - newlen)
            || !out.close()) {
            appowners.errorbox("Unable to write to %s", newexe.get());
            return 0;
        }
    }
    // Replaced in one step: a failed rename leaves the old "install.exe".
    if (!MoveFileExA(newexe.get(), exe.get(), MOVEFILE_REPLACE_EXISTING)) {
        appowners.errorbox("Unable to rename %s to %s", newexe.get(), exe.get());
        return 0;
    }
    return 1;
}

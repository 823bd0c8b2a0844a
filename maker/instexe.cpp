// Assembling "install.exe".
#include "instexe.h"

#include <stdio.h>
#include <zlib.h>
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

// The CRC-32 and length of a whole file; 0 when it cannot be read.
static int filesum(const char* path, uint32_t* crc, uint64_t* size)
{
    fileholder in(fopen(path, "rb"));
    if (!in.file)
        return 0;
    uLong c = crc32(0, Z_NULL, 0);
    uint64_t n = 0;
    unsigned char buf[32768];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, in.file)) > 0) {
        c = crc32(c, buf, (uInt)got);
        n += got;
    }
    if (ferror(in.file))
        return 0;
    *crc = (uint32_t)c;
    *size = n;
    return 1;
}

// The gzip member in target was made of source as it is now: its trailer
// records the length and CRC-32 of source's bytes. A time stamp tells
// nothing here: a newer source may carry an older date.
static int madeof(const abspath& target, const abspath& source)
{
    unsigned char head[3], tail[8];
    {
        fileholder in(fopen(target.get(), "rb"));
        if (!in.file || fread(head, 1, 3, in.file) != 3 || head[0] != 0x1F || head[1] != 0x8B || head[2] != 8
            || _fseeki64(in.file, -8, SEEK_END) != 0 || fread(tail, 1, 8, in.file) != 8)
            return 0;
    }
    uint32_t crc;
    uint64_t size;
    return filesum(source.get(), &crc, &size) && crc == zqget4(tail) && (uint32_t)size == zqget4(tail + 4);
}

int compressifolder(int make, const abspath& source, const abspath& target)
{
    if (make && source.exists() && target.exists() && madeof(target, source))
        return 1;
    installr engine;
    return engine.compresscopy(source.get(), target.get());
}

// Append a whole file in blocks of 2048 bytes; the bytes appended are
// counted into *size and summed into *crc.
static int appendfile(FILE* out, const abspath& outpath, const abspath& path, uint32_t* size, uint32_t* crc)
{
    *size = 0;
    *crc = 0;
    fileholder in(fopen(path.get(), "rb"));
    if (!in.file) {
        appowners.errorbox("Unable to open %s", path.get());
        return 0;
    }
    char buf[2048];
    for (;;) {
        size_t n = fread(buf, 1, sizeof buf, in.file);
        *crc = (uint32_t)crc32(*crc, (const Bytef*)buf, (uInt)n);
        *size += (uint32_t)n;
        if (fwrite(buf, 1, n, out) != n) {
            appowners.errorbox("Unable to write to %s", outpath.get());
            return 0;
        }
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
    zqhead h;
    const stcpath& icon = thedoc.loader->icon;
    h.freespace = thedoc.loader->freespace;
    if (!compressifolder(make, mainsrc, mainz) || !compressifolder(make, thedoc.projectfile, catz))
        return 0;

    installr engine;
    if (!engine.copy(stub.get(), newexe.get()))
        return 0;
    int64_t stublen = newexe.size();
    unsigned char raw[zqheadsize];
    h.summed = 1;
    {
        fileholder out(fopen(newexe.get(), "ab"));
        if (!out.file) {
            appowners.errorbox("Unable to open %s", newexe.get());
            return 0;
        }
        zqpack(thedoc.loader->message.text(), h, raw);
        if (stublen <= 0 || fwrite(raw, 1, sizeof raw, out.file) != sizeof raw) {
            appowners.errorbox("Unable to write to %s", newexe.get());
            return 0;
        }
        // Each piece's size and sum are taken of the bytes that went into
        // the file; the header is written again with them below.
        uint32_t* sizes[zqpieces] = { &h.iconsize, &h.unzsize, &h.mainsize, &h.catsize };
        const abspath* from[zqpieces] = { &icon, &unz, &mainz, &catz };
        for (int i = 0; i < zqpieces; i++)
            if ((i != zqpicon || !icon.isempty()) && !appendfile(out.file, newexe, *from[i], sizes[i], &h.sums[i]))
                return 0;
        if (!out.close()) {
            appowners.errorbox("Unable to write to %s", newexe.get());
            return 0;
        }
    }
    // The header again, now with the sums.
    {
        fileholder out(fopen(newexe.get(), "r+b"));
        zqpack(thedoc.loader->message.text(), h, raw);
        if (!out.file || _fseeki64(out.file, stublen, SEEK_SET) != 0
            || fwrite(raw, 1, sizeof raw, out.file) != sizeof raw || !out.close()) {
            appowners.errorbox("Unable to write to %s", newexe.get());
            return 0;
        }
    }
    // A slightly shorter new file keeps the old length, so that an unchanged
    // self-extracting stream needs no moving of the data behind it.
    int64_t oldlen = exe.exists() ? exe.size() : -1;
    int64_t newlen = newexe.size();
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

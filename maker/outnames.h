// Output naming: where each piece of a package goes in the run directory, and
// the walk over every output of the current build style that Build Disk Set
// and Purge share.
#pragma once

#include "bstl.h"
#include "fpath.h"

// The run directory; for a diskette style its "disk%03d" folder of disk + 1.
int diskfolder(bstl* style, varpath* out, int disk);
// Chunk chunk of the self-extracting stream: "setup" or "install" (after the
// loader's name), extension "exe" for chunk 0, else "%03d" of the chunk.
int streamchunkname(bstl* style, varpath* out, int chunk);
// Chunk chunk of a per-file archive: its archive name, for chunk 0 of a file
// stored compressed with '_' as the extension's last character, for a later
// chunk with the extension "%03d" of the chunk.
int archivechunkname(bstl* style, varpath* out, const floc* loc, int chunk);
// The folder of disk firstdisk + chunk joined with the chunk's name;
// firstdisk -1 stands for the location's first disk.
int chunkpath(bstl* style, varpath* out, const floc* loc, int chunk, int firstdisk);
// Whether a location's file is stored compressed: to be compressed and not
// already compressed on the author's machine.
int storedcompressed(const distf* f);
// An archive name may name folders below the run directory, nothing else:
// no drive, no leading backslash, no ".." and no forward slash.
int archnameok(const char* name);

class outwalker {
public:
    explicit outwalker(bstl* s) : style(s) {}
    virtual ~outwalker() {}
    virtual int newdisk(int disk) = 0;
    virtual int onchunk(int disk, const abspath& name) = 0;
    // 1 when every output was visited; 0 when a callback stopped the walk.
    int walk();

    bstl* style;
};

// Whether path names one of the current outputs.
int isoutput(bstl* style, const abspath& path);

// The archive writer: writes every file of the current build style into its
// run directory (per-file archives, or one self-extracting stream) and
// records in each file location where its bytes went. Compressed files pass
// through the compressor with the writer as its output, so chunks and disk
// changes happen below the compressor, byte by byte. Within a make, a file's
// member may also come from a worker that compressed it ahead (precomp.h) or
// from an earlier pass (packcache.h): the same bytes through the same path.
#pragma once

#include <cstdio>
#include <vector>
#include "bstl.h"
#include "bstrm.h"
#include "diskemul.h"
#include "fpath.h"
#include "packcache.h"
#include "precomp.h"
#include "zbind.h"

class archwriter : public obstrm {
public:
    archwriter() {}
    ~archwriter() override;
    archwriter(const archwriter&) = delete;
    archwriter& operator=(const archwriter&) = delete;

    // 1 when every file was written, 0 when one failed or the build was cancelled.
    int run(int make);

    int putc(int byte) override;
    // Whole blocks at once where no diskette is emulated.
    int write(const void* buffer, int n) override;
    int open() override;
    int close() override;
    int valid() override { return file != nullptr; }

    int chunkpath(varpath* out, const floc* loc, int chunk, int firstdisk);

    int disk = 0;
    int make = 0;
    int skip = 0;
    FILE* file = nullptr;
    unsigned count = 0;
    unsigned chunkend = 0;
    int donekb = 0;
    int totalkb = 0;
    flnode* previous = nullptr;
    flnode* current = nullptr;
    distf* rec = nullptr;
    bstl* style = nullptr;
    pumpcounter pump;
    diskemul* emu = nullptr;

private:
    int init(int make);
    int writefile();
    int decide(const abspath& source);
    int replay(const std::vector<unsigned char>& bytes);
    void precompress();
    void addjobs();
    void keepbytes(const unsigned char* p, unsigned n);
    int openchunk(int first);
    int closechunk(int cutshort, unsigned* length);
    int chunktime(filetime* t);
    unsigned chunklength();
    int nextdisk();
    void advance(int block);
    int flushout();
    void showfile(const abspath& src);
    int fileshown = 0;              // the current file's name went to the progress lines
    int closefailed = 0;
    int freshdisk = 0;              // no byte written since the disk was started
    // Bytes of the open chunk not yet handed to the C library: one call per
    // byte costs a lock each, and a make puts hundreds of millions.
    unsigned char obuf[65536];
    unsigned olen = 0;
    filestat srcstat;               // the current source, read once per file
    // A compressed file's bytes being kept; null again when they did not fit.
    std::vector<unsigned char>* kept = nullptr;
    precompressor* pre = nullptr;   // this pass's compression ahead
};

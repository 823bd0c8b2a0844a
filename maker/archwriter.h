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

// The run directory's loader during one make. The loader's chunk (the first
// location's first chunk, or the self-extracting stream's first chunk, which
// holds the loader) is written under a name of its own, the loader's with
// '~' as the extension's last character ("setup.ex~"), and only a make that
// succeeded puts it in place. Until then the old loader keeps serving the
// package it belongs to. A make that stops removes the loader once any other
// chunk of the package was written in it, so that no loader is left over a
// set of files it does not describe: the run directory then holds either
// the previous package whole or no loader. The stream, which is the loader,
// is moved to the held name when the make first writes it (its unchanged
// files are not written again), and stays there after a stop for the next
// make to write into.
class loaderguard {
public:
    loaderguard() {}
    loaderguard(const loaderguard&) = delete;
    loaderguard& operator=(const loaderguard&) = delete;
    // The held name of the loader's chunk path.
    static int heldname(varpath* path) { return path->setextchar('~'); }
    // The loader's chunk is about to be opened for writing at held, whose
    // own name is final: 1 when it may.
    int opening(const bstl* style, const abspath& final, const abspath& held);
    // The make succeeded: the loader in place (1), or its message and 0.
    int commit();
    // The make stopped: 1 when the run directory now holds no loader, 0
    // when it holds the previous package as it was.
    int stop();
    int touched = 0;        // a chunk other than the loader's was opened for writing
    int used = 0;           // the loader's chunk was written under the held name
    int stream = 0;         // it is the self-extracting stream
    bstl* style = nullptr;  // set by the make's writer
    stcpath final, held;
};

// 1 when no chunk of the style can be written over one of its sources (the
// paths resolved as the system resolves them); else the message naming
// both, and 0. The make asks it before it writes anything.
int sourcesapart(bstl* style);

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
    loaderguard* guard = nullptr;   // the make's; null writes the loader in place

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
    int isloaderchunk(const floc* loc, int chunk, int firstdisk);
    int fileshown = 0;              // the current file's name went to the progress lines
    int wrote = 0;                  // the current file is being written (not simulated)
    int closefailed = 0;
    int freshdisk = 0;              // no byte written since the disk was started
    // Bytes of the open chunk not yet handed to the C library: one call per
    // byte costs a lock each, and a make puts hundreds of millions.
    unsigned char obuf[65536];
    unsigned olen = 0;
    filestat srcstat;               // the current source, read once per file
    std::vector<filestat> sources;  // each location's source as the pass began
    // A compressed file's bytes being kept; null again when they did not fit.
    std::vector<unsigned char>* kept = nullptr;
    precompressor* pre = nullptr;   // this pass's compression ahead
};

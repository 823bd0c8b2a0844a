// The archive writer.
#include "archwriter.h"

#include <string.h>
#include "check.h"
#include "fileops.h"
#include "dlgprog.h"
#include "installr.h"
#include "bsfile.h"
#include "build.h"
#include "msgbox.h"
#include "msgloop.h"
#include "outnames.h"
#include "ownerstack.h"
#include "zqdoc.h"

enum { blocksize = 1024 };

archwriter::~archwriter()
{
    if (file)
        fclose(file);
    delete emu;
}

int archwriter::chunkpath(varpath* out, const floc* loc, int chunk, int firstdisk)
{
    return ::chunkpath(style, out, loc, chunk, firstdisk);
}

int archwriter::init(int mk)
{
    make = mk;
    disk = 0;
    file = nullptr;
    count = 0;
    chunkend = 0;
    style = thedoc.build ? thedoc.build->currentstyle() : nullptr;
    if (!style)
        return 0;
    previous = nullptr;
    current = style->locations.first();
    rec = current ? current->file() : nullptr;
    donekb = 0;
    totalkb = 0;
    pump.interval = 128;
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l)) {
        stcpath p;
        if (l->file() && l->file()->localpath(&p)) {
            int64_t n = p.size();
            totalkb += n > 0 ? (int)(n / 1024) : 0;
        }
    }
    if (style->disktype == 1) {
        // A geometry that holds no byte would change disks for ever.
        if (style->clustersize <= 0 || style->clusters <= 0 || style->clusterentries <= 0
            || style->rootentries <= 0
            || !diskemul::validgeometry(style->clusters, style->clustersize, style->clusterentries,
                                        style->rootentries)) {
            appowners.errorbox("The diskette geometry of the build style %s cannot hold a file",
                               style->name.text());
            return 0;
        }
        emu = new diskemul(style->clusters, style->clustersize, style->clusterentries,
                           style->rootentries);
        stcpath dir;
        if (!diskfolder(style, &dir, 0))
            return 0;
        emu->start(dir.get());
        freshdisk = 1;
    }
    appprogress.settitle("Preparing Files");
    return 1;
}

int archwriter::run(int mk)
{
    int ok = init(mk);
    while (ok && current) {
        stcpath src;
        rec->localpath(&src);
        appprogress.setline1("Preparing %s", src.get());
        appprogress.setline2("");
        appprogress.setline3("");
        ok = writefile();
        if (ok && appprogress.cancel && *appprogress.cancel)
            ok = 0;
        previous = current;
        current = style->locations.next(current);
        rec = current ? current->file() : nullptr;
    }
    if (emu)
        emu->reset();
    if (ok)
        buildpause(300);
    return ok;
}

void archwriter::advance(int block)
{
    donekb += block / 1024;
    if (totalkb > 0)
        appprogress.gauge().setpercent((int)((int64_t)donekb * 100 / totalkb));
}

int archwriter::writefile()
{
    stcpath src;
    if (!rec->localpath(&src) || !src.exists()) {
        appowners.errorbox("%s not found", src.get());
        return 0;
    }
    // Nothing may land outside the run directory.
    if (!archnameok(rec->archivetext())) {
        appowners.errorbox("The archive name %s is not a name within the package", rec->archivetext());
        return 0;
    }
    int d = decide(src);
    if (d == 2)
        return 0;
    skip = d == 1;
    closefailed = 0;
    int plain = skip || !rec->iscompressed() || rec->isprecompressed();
    fileholder in;
    if (!skip) {
        in.file = fopen(src.get(), "rb");
        if (!in.file) {
            appowners.errorbox("Unable to open %s", src.get());
            return 0;
        }
    }
    zipsink sink;
    if (!plain) {
        sink.library = LoadLibraryA("zpack.dll");
        if (!sink.library) {
            appowners.errorbox("Unable to load the zip DLL");
            return 0;
        }
        if (sink.create(this, 2, 9) != 0) {
            appowners.errorbox("Unable to create the zip file");
            if (file) {
                fclose(file);
                file = nullptr;
            }
            FreeLibrary(sink.library);
            return 0;
        }
    } else if (!open()) {
        appowners.errorbox("Unable to create the file");
        return 0;
    }
    uint32_t in_ = 0, out = 0, donein = 0, doneout = 0;
    int sc = storedcompressed(rec);
    if (skip) {
        in_ = rec->isprecompressed() ? rec->compsize() : rec->origsize();
        out = sc ? rec->compsize() : rec->origsize();
    }
    static char buf[blocksize];
    int ok = 1;
    for (;;) {
        int block;
        if (skip)
            block = (int)(in_ - donein < (uint32_t)blocksize ? in_ - donein : blocksize);
        else
            block = (int)fread(buf, 1, blocksize, in.file);
        advance(block);
        if (plain) {
            int n = block;
            if (skip && sc) {
                uint32_t e = donein + block;
                if (block > 0 && (uint32_t)block == in_)
                    n = (int)out;
                else if (e == in_)
                    n = (int)(out - doneout);
                else
                    n = (int)((uint64_t)out * e / in_ - doneout);
                doneout += n;
                check("BUILDER", 873, out >= in_ || n <= block);
            }
            donein += block;
            if (write(buf, n) != n) {
                appowners.errorbox("Unable to write to the file");
                ok = 0;
                break;
            }
        } else if (sink.write(buf, block) != block) {
            appowners.errorbox("Unable to write to the zip file");
            ok = 0;
            break;
        }
        if (block < blocksize)
            break;
    }
    if (ok && skip)
        check("BUILDER", 915, donein == in_);
    int closed;
    if (plain) {
        closed = close();
    } else {
        closed = sink.close() != -1 && !closefailed;
        FreeLibrary(sink.library);
    }
    // A file whose end could not be written whole fails, and the make with it.
    return ok && closed && !closefailed;
}

int archwriter::decide(const abspath& src)
{
    int sc = storedcompressed(rec);
    filetime st;
    if (!src.getftime(&st)) {
        appowners.errorbox("Unable to get time stamp of %s", src.get());
        return 2;
    }
    filetime rectime = st;
    if (current == style->locations.first()) {
        filetime empty;
        rectime = empty;
        check("BUILDER", 643, current->sourcetime.isempty());
        if (st.compare(empty) != 0)
            src.setftime(empty);
    }
    stcpath first;
    uint32_t at = style->selfextract && previous ? chunkend : 0;
    int same = current->valid && current->firstdisk == disk && current->offset == at
        && current->storedcompressed == sc && make && chunkpath(&first, current, 0, -1)
        && first.exists() && first.size() > (int64_t)at;
    flstamp stamp = { sc, rectime };
    if (!same) {
        current->setstamp(stamp);
        return 0;
    }
    int c = current->sourcetime.compare(st);
    if (c > 0) {
        msgbox m;
        m.printf("Time stamp of %s has been set backward", src.get());
        m.setstdicon(MB_ICONQUESTION);
        m.setbuttons3("&Honor", "&Touch", "&Cancel");
        m.setcancel(2);
        m.sethelp(15);
        int r = m.runowned(appowners.hwnd(), "Suspicious Time Stamp Change", 1, 1);
        if (r == 1) {
            filetime now;
            now.now();
            src.setftime(now);
            src.getftime(&stamp.time);
        } else if (r != 0) {
            return 2;
        }
        current->setstamp(stamp);
        return 0;
    }
    if (c < 0) {
        current->setstamp(stamp);
        return 0;
    }
    if (style->disktype != 1)
        return 1;
    uint32_t stored = sc ? rec->compsize() : rec->origsize();
    if (current->diskcount == 1 && emu->freebytes() >= (int64_t)stored)
        return 1;
    current->setstamp(stamp);
    return 0;
}

int archwriter::open()
{
    count = 0;
    disk = previous ? previous->firstdisk + previous->diskcount - 1 : 0;
    return openchunk(1);
}

int archwriter::nextdisk()
{
    disk++;
    chunkend = 0;
    stcpath dir;
    if (!diskfolder(style, &dir, disk))
        return 0;
    emu->start(dir.get());
    freshdisk = 1;
    return 1;
}

int archwriter::openchunk(int first)
{
    for (;;) {
        int chunk, base;
        if (first) {
            chunk = 0;
            base = disk;
        } else {
            base = current->firstdisk;
            chunk = disk - base;
            check("BUILDER", 305, chunk >= 0);
        }
        stcpath path;
        if (!chunkpath(&path, current, chunk, base)) {
            appowners.errorbox("Can't open %s", path.get());
            return 0;
        }
        int truncate = !style->selfextract;
        const char* mode = style->selfextract && path.exists() ? "r+b" : "wb";
        if (emu) {
            int r = emu->open(path.get(), 1, truncate);
            if (r == 4 && emu->nospace())
                r = 1;
            if (r == 0) {
                appowners.nomemory();
                return 0;
            }
            if (r == 2) {
                appowners.errorbox("Too many files in the root directory");
                return 0;
            }
            if (r == 3) {
                appowners.errorbox("Name conflict between a file and a directory");
                return 0;
            }
            if (r == 5 && !style->selfextract) {
                appowners.errorbox("Name conflict between two files");
                return 0;
            }
            if (r == 1) {
                check("BUILDER", 357, first);
                // An empty disk that cannot take the chunk never will.
                if (freshdisk || !first) {
                    appowners.errorbox("%s does not fit on an empty diskette", path.get());
                    return 0;
                }
                if (!nextdisk())
                    return 0;
                continue;
            }
        }
        if (!skip) {
            if (first) {
                current->setstartdisk(disk);
                current->setoffset(style->selfextract && previous ? chunkend : 0);
            }
            installr engine;
            if (engine.mkfiledir(path.get()) == 2)
                return 0;
            file = fopen(path.get(), mode);
            if (!file) {
                appowners.errorbox("Can't open %s", path.get());
                return 0;
            }
            if (style->selfextract && first && fseek(file, current->offset, SEEK_SET) != 0) {
                appowners.errorbox("Can't open %s", path.get());
                return 0;
            }
        }
        appprogress.setline2("Chunk: %d", chunk);
        appprogress.setline3("To: %s", path.get());
        return 1;
    }
}

int archwriter::putc(int byte)
{
    pump.tick();
    if (emu) {
        while (!emu->reserve(1)) {
            if (freshdisk) {
                appowners.errorbox("The diskette geometry of the build style %s cannot hold a file",
                                   style->name.text());
                return 0;
            }
            if (!closechunk(1, nullptr) || !nextdisk() || !openchunk(0))
                return 0;
        }
        freshdisk = 0;
    }
    if (!skip) {
        check("BUILDER", 70, file != nullptr);
        if (!file || fputc(byte & 0xFF, file) == EOF) {
            appowners.errorbox("Error writing to the file");
            return 0;
        }
    }
    count++;
    return 1;
}

unsigned archwriter::chunklength()
{
    int64_t n = (int64_t)current->offset + count;
    for (int c = 0; c < disk - current->firstdisk; c++) {
        stcpath p;
        if (chunkpath(&p, current, c, -1)) {
            int64_t s = p.size();
            n -= s > 0 ? s : 0;
        }
    }
    check("BUILDER", 252, n >= 0);
    return n > 0 ? (unsigned)n : 0;
}

int archwriter::closechunk(int cutshort, unsigned* length)
{
    int ok = 1;
    if (emu)
        emu->close(1);
    if (!skip) {
        check("BUILDER", 457, file != nullptr);
        if (file && fclose(file) != 0) {
            appowners.errorbox("Unable to close the file");
            ok = 0;
        }
        file = nullptr;
    }
    unsigned len = chunklength();
    if (length)
        *length = len;
    stcpath path;
    int chunk = disk - current->firstdisk;
    chunkpath(&path, current, chunk, -1);
    if (style->selfextract && cutshort && !path.truncate(len)) {
        appowners.errorbox("Unable to cut short the chunk");
        ok = 0;
    }
    if (!skip && ok) {
        if (style->timemode == 0) {
            stcpath src;
            filetime t;
            if (rec->localpath(&src) && src.getftime(&t))
                path.setftime(t);
        } else if (style->timemode == 2) {
            path.setftime(style->explicittime);
        }
    }
    return ok;
}

int archwriter::close()
{
    if (!skip && !file)
        return 1;
    int last = style->locations.next(current) == nullptr;
    unsigned len = 0;
    int ok = closechunk(style->selfextract ? last : 0, &len);
    if (style->selfextract)
        chunkend = len;
    if (!ok) {
        closefailed = 1;
        return 0;
    }
    if (skip)
        return 1;
    stcpath src;
    rec->localpath(&src);
    int64_t srcsize = src.size();
    if (storedcompressed(rec)) {
        current->setcompsize(count);
        current->setorigsize((uint32_t)srcsize);
    } else if (rec->isprecompressed()) {
        check("BUILDER", 184, (int64_t)count == srcsize);
        HINSTANCE unz = LoadLibraryA("zunpack.dll");
        if (!unz) {
            appowners.errorbox("Unable to load unzip DLL");
            closefailed = 1;
            return 0;
        }
        FreeLibrary(unz);
        ibsFILE s(src.get());
        unsigned n = compressedsize(&s);
        if (n == 0)
            appowners.errorbox("%s is not a compressed file", src.get());
        current->setcompsize(count);
        current->setorigsize(n);
    } else {
        check("BUILDER", 209, (int64_t)count == srcsize);
        current->setcompsize(0);
        current->setorigsize(count);
    }
    current->setdiskcount(disk - current->firstdisk + 1);
    current->setvalid();
    return 1;
}

// The archive writer.
#include "archwriter.h"

#include <ctype.h>
#include <io.h>
#include <new>
#include <string.h>
#include <string>
#include <unordered_map>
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
#include "progdlg.h"
#include "zqdoc.h"

// The unit in which writefile reads a source or paces a skipped file; a shorter block marks the
// end.
enum { blocksize = 1024 };

archwriter::~archwriter()
{
    delete pre;
    if (file)
        fclose(file);       // a failed file: its unwritten bytes are dropped
    delete emu;
}

// The time stamp as filetime reads it from a handle: the last write, local.
static int localstamp(const filestat& s, filetime* t)
{
    FILETIME local;
    SYSTEMTIME st;
    if (!s.ok || !FileTimeToLocalFileTime(&s.write, &local) || !FileTimeToSystemTime(&local, &st))
        return 0;
    st.wDayOfWeek = 0;
    *static_cast<SYSTEMTIME*>(t) = st;
    return 1;
}

// The source's time as a location records it: the project file keeps whole
// seconds, so a time compared with a recorded one leaves out the milliseconds
// (else every location read back from the file would look older than its source).
static int recordstamp(const filestat& s, filetime* t)
{
    if (!localstamp(s, t))
        return 0;
    t->wMilliseconds = 0;
    return 1;
}

// The chunk that holds the loader: the stream's first, or the first
// location's first in per-file archives.
int archwriter::isloaderchunk(const floc* loc, int chunk, int firstdisk)
{
    if (style->selfextract)
        return (firstdisk < 0 ? loc->firstdisk : firstdisk) + chunk == 0;
    return loc == style->locations.first() && chunk == 0;
}

// Within a make, the loader's chunk goes under its held name (loaderguard).
int archwriter::chunkpath(varpath* out, const floc* loc, int chunk, int firstdisk)
{
    if (!::chunkpath(style, out, loc, chunk, firstdisk))
        return 0;
    return !guard || !isloaderchunk(loc, chunk, firstdisk) || loaderguard::heldname(out);
}

int loaderguard::opening(const bstl* style, const abspath& fin, const abspath& hld)
{
    if (used)
        return 1;
    final.set(fin.get());
    held.set(hld.get());
    stream = style->selfextract;
    // The stream is written where it lies, under the held name from now on.
    if (stream && final.exists() && !MoveFileExA(final.get(), held.get(), MOVEFILE_REPLACE_EXISTING)) {
        appowners.errorbox("Unable to rename %s to %s", final.get(), held.get());
        return 0;
    }
    used = 1;
    return 1;
}

int loaderguard::commit()
{
    if (!used)
        return 1;
    if (!MoveFileExA(held.get(), final.get(), MOVEFILE_REPLACE_EXISTING)) {
        appowners.errorbox("Unable to rename %s to %s", held.get(), final.get());
        return 0;
    }
    used = 0;
    return 1;
}

int loaderguard::stop()
{
    if (used && !stream)
        held.remove();
    int gone = touched || (used && stream);
    if (gone) {
        // The old loader describes files of which some were written again.
        if (final.isempty() && style && style->locations.first()) {
            stcpath p;
            if (::chunkpath(style, &p, style->locations.first(), 0, style->selfextract ? 0 : -1))
                final.set(p.get());
        }
        if (!final.isempty() && final.exists())
            final.remove();
    }
    used = 0;
    return gone;
}

namespace {

// "NAME.001" -> "NAME.###": any later chunk's name.
std::string anychunk(const char* name)
{
    std::string n(name);
    size_t k = n.size();
    if (k >= 4 && n[k - 4] == '.' && isdigit((unsigned char)n[k - 3]) && isdigit((unsigned char)n[k - 2])
        && isdigit((unsigned char)n[k - 1]))
        n.replace(k - 3, 3, "###");
    return n;
}

std::string upper(const char* t)
{
    std::string s(t);
    if (!s.empty())
        CharUpperBuffA(&s[0], (DWORD)s.size());
    return s;
}

}

int sourcesapart(bstl* style)
{
    std::string run;
    flnode* first = style->locations.first();
    if (!first || !resolvedpath(style->rundir, &run))
        return 1;
    if (run.back() != '\\')
        run += '\\';
    int diskette = style->disktype == 1;
    // Every name a chunk can have below its disk's folder, upper case, with
    // "###" for the number of a later chunk; the value is the name as made.
    std::unordered_map<std::string, std::string> names;
    auto add = [&](const varpath& n) {
        names.emplace(anychunk(upper(n.get()).c_str()), n.get());
    };
    for (flnode* l = first; l; l = style->locations.next(l)) {
        if (style->selfextract && l != first)
            break;
        stcpath n;
        if (!(style->selfextract ? streamchunkname(style, &n, 0) : archivechunkname(style, &n, l, 0)))
            continue;
        add(n);
        if (l == first && loaderguard::heldname(&n))
            add(n);
        if (diskette && (style->selfextract ? streamchunkname(style, &n, 1) : archivechunkname(style, &n, l, 1)))
            add(n);
    }
    // Each folder of the sources is resolved once; a source is looked at
    // only when its folder lies in the run directory.
    std::unordered_map<std::string, std::string> folders;
    for (flnode* l = first; l; l = style->locations.next(l)) {
        stcpath src, folder;
        char leaf[maxpath];
        if (!l->file() || !l->file()->localpath(&src) || !src.nameto(leaf)
            || (!src.parent(&folder) && !folder.set(".")))
            continue;
        auto d = folders.find(folder.get());
        if (d == folders.end()) {
            std::string r;
            if (!resolvedpath(folder, &r))
                r.clear();
            else if (r.back() != '\\')
                r += '\\';
            d = folders.emplace(folder.get(), r).first;
        }
        if (d->second.empty() || d->second.compare(0, run.size(), run))
            continue;
        // A name with no '~' is no other name's short form.
        std::string rs;
        if (!strchr(leaf, '~'))
            rs = d->second + upper(leaf);
        else if (!resolvedpath(src, &rs))
            continue;
        std::string rel = rs.substr(run.size()), disk;
        if (diskette) {
            if (rel.size() < 9 || rel.compare(0, 4, "DISK") || !isdigit((unsigned char)rel[4])
                || !isdigit((unsigned char)rel[5]) || !isdigit((unsigned char)rel[6]) || rel[7] != '\\')
                continue;
            disk = "disk" + rel.substr(4, 3) + "\\";
            rel = rel.substr(8);
        }
        auto f = names.find(anychunk(rel.c_str()));
        if (f == names.end())
            continue;
        std::string name = f->second;
        if (anychunk(name.c_str()) != name)
            name.replace(name.size() - 3, 3, rel.substr(rel.size() - 3));
        stcpath chunk;
        chunk.join(style->rundir.get(), (disk + name).c_str());
        appowners.errorbox("The chunk %s would be written over the source %s: the run directory must not "
                           "hold the package's sources", chunk.get(), src.get());
        return 0;
    }
    return 1;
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
    if (guard)
        guard->style = style;
    previous = nullptr;
    current = style->locations.first();
    rec = current ? current->file() : nullptr;
    donekb = 0;
    totalkb = 0;
    pump.interval = 128;
    // A missing source stops the pass before it writes anything; what is
    // read of each source here tells the compression ahead what to do.
    sources.clear();
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l)) {
        stcpath p;
        filestat st;
        if (l->file() && l->file()->localpath(&p))
            st = statfile(p.get());
        sources.push_back(st);
        if (!st.ok) {
            appowners.errorbox("%s not found", l->file() ? l->file()->localtext() : "");
            return 0;
        }
        totalkb += st.size > 0 ? (int)(st.size / 1024) : 0;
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
    if (ok)
        precompress();
    while (ok && current) {
        stcpath src;
        rec->localpath(&src);
        showfile(src);
        wrote = 0;
        ok = writefile();
        // A file that failed once it was being written is written again by
        // the next make, whatever its time stamp now says.
        if (!ok && wrote && current->valid) {
            current->valid = 0;
            thedoc.current.locchanges++;
        }
        if (ok && appprogress.cancel && *appprogress.cancel)
            ok = 0;
        previous = current;
        current = style->locations.next(current);
        rec = current ? current->file() : nullptr;
    }
    delete pre;
    pre = nullptr;
    if (emu)
        emu->reset();
    if (ok)
        buildpause(300);
    return ok;
}

// The files this pass will compress, by what the locations recorded: all of
// them in a full build, the changed ones in an incremental make. Files made
// earlier in this make are written from what was kept; a guess that misses
// costs only time (the writer compresses such a file itself).
void archwriter::precompress()
{
    if (!makecache.active || precompressor::workers <= 0)
        return;
    pre = new (std::nothrow) precompressor;
    if (!pre)
        return;
    try {
        addjobs();
    } catch (const std::bad_alloc&) {
        delete pre;         // the writer compresses every file itself
        pre = nullptr;
        return;
    }
    pre->start();
}

void archwriter::addjobs()
{
    size_t i = 0;
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l), i++) {
        distf* f = l->file();
        stcpath p;
        if (!f || !storedcompressed(f) || !f->localpath(&p) || i >= sources.size())
            continue;
        const filestat& st = sources[i];
        filetime t;
        if (!recordstamp(st, &t) || makecache.find(p.get(), st))
            continue;
        if (!(l->valid && make && l->storedcompressed && l->sourcetime.compare(t) == 0))
            pre->add(p.get(), st);
    }
}

void archwriter::showfile(const abspath& src)
{
    fileshown = progressdue();
    if (!fileshown)
        return;
    appprogress.setline1("Preparing %s", src.get());
    appprogress.setline2("");
    appprogress.setline3("");
}

void archwriter::advance(int block)
{
    donekb += block / 1024;
    if (totalkb > 0)
        progresspercent((int)((int64_t)donekb * 100 / totalkb));
}

int archwriter::writefile()
{
    stcpath src;
    int named = rec->localpath(&src);
    srcstat = statfile(src.get());
    if (!named || !srcstat.ok) {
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
    // the location now bears the source's time: a failure from here on
    // must not let it pass for written
    wrote = !skip;
    closefailed = 0;
    int plain = skip || !rec->iscompressed() || rec->isprecompressed();
    zipsink sink;
    // Where a file can move (a stream, diskettes), a later pass of this make
    // may write it again: its compressed bytes are kept for that.
    int keep = !plain && (style->selfextract || emu) && makecache.active;
    const std::vector<unsigned char>* made = keep ? makecache.find(src.get(), srcstat) : nullptr;
    std::vector<unsigned char> making;
    if (!plain && !made) {
        if (pre && pre->take(src.get(), srcstat, &making))
            made = &making;
        else if (keep)
            kept = &making;
    }
    // A member made already is written from memory: the source is not read again.
    fileholder in;
    if (!skip && !made) {
        in.file = fopen(src.get(), "rb");
        if (!in.file) {
            kept = nullptr;
            appowners.errorbox("Unable to open %s", src.get());
            return 0;
        }
    }
    if (!plain) {
        sink.library = LoadLibraryA("zpack.dll");
        if (!sink.library) {
            kept = nullptr;
            appowners.errorbox("Unable to load the zip DLL");
            return 0;
        }
        holdzpack(sink.library);
    }
    if (made) {
        // The member made elsewhere stands for the library's: a library
        // that could not have made it fails the file as it would have.
        int ok;
        if (!sink.find("ZpkZipCreate") || !sink.find("ZpkZipWrite") || !sink.find("ZpkZipClose")) {
            appowners.errorbox("Unable to create the zip file");
            ok = 0;
        } else {
            ok = replay(*made);
        }
        FreeLibrary(sink.library);
        if (ok && keep && made == &making)
            makecache.put(src.get(), srcstat, std::move(making));
        return ok;
    }
    if (!plain) {
        if (sink.create(this, 2, 9) != 0) {
            kept = nullptr;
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
    // still set: every byte was kept (a shortage of memory drops it)
    int whole = kept != nullptr;
    kept = nullptr;
    // A file whose end could not be written whole fails, and the make with it.
    if (!(ok && closed && !closefailed))
        return 0;
    if (whole)
        makecache.put(src.get(), srcstat, std::move(making));
    return 1;
}

void archwriter::keepbytes(const unsigned char* p, unsigned n)
{
    // Keeping only saves time: without the memory for it, a file that
    // moves is compressed again.
    try {
        kept->insert(kept->end(), p, p + n);
    } catch (const std::bad_alloc&) {
        // The swap releases the memory at once, and the null pointer tells writefile that the
        // member is incomplete and must not be cached.
        std::vector<unsigned char>().swap(*kept);
        kept = nullptr;
    }
}

// A compressed file written again from the bytes an earlier pass of this make
// compressed: through the same open, bytes and close as from the compressor,
// with the gauge moving as its blocks would move it.
int archwriter::replay(const std::vector<unsigned char>& bytes)
{
    if (!open()) {
        appowners.errorbox("Unable to create the zip file");
        if (file) {
            fclose(file);
            file = nullptr;
        }
        return 0;
    }
    // The gauge counts source kilobytes while the loop counts compressed bytes, so progress is
    // scaled. A 300 KB source with 131072 compressed bytes takes two rounds of 150 each. With no
    // bytes the loop is not entered, so nothing is divided by zero.
    int kb = (int)(srcstat.size / 1024), shown = 0;
    size_t n = bytes.size(), done = 0;
    while (done < n) {
        int k = (int)(n - done < 65536 ? n - done : 65536);
        if (write(bytes.data() + done, k) != k) {
            appowners.errorbox("Unable to write to the zip file");
            close();
            return 0;
        }
        done += (size_t)k;
        int now = (int)((int64_t)kb * (int64_t)done / (int64_t)n);
        advance((now - shown) * 1024);
        shown = now;
    }
    return close() && !closefailed;
}

int archwriter::decide(const abspath& src)
{
    int sc = storedcompressed(rec);
    filetime st;
    if (!recordstamp(srcstat, &st)) {
        appowners.errorbox("Unable to get time stamp of %s", src.get());
        return 2;
    }
    filetime rectime = st;
    if (current == style->locations.first()) {
        filetime empty;
        rectime = empty;
        check("BUILDER", 643, current->sourcetime.isempty());
        if (st.compare(empty) != 0) {
            src.setftime(empty);
            srcstat = statfile(src.get());
        }
    }
    stcpath first;
    uint32_t at = style->selfextract && previous ? chunkend : 0;
    int same = current->valid && current->firstdisk == disk && current->offset == at
        && current->storedcompressed == sc && make && chunkpath(&first, current, 0, -1)
        && statfile(first.get()).size > (int64_t)at;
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
            srcstat = statfile(src.get());
            recordstamp(srcstat, &stamp.time);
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
    // Starts on the disk where the previous file ended: a file from disk 0 with a diskcount of 3
    // ended on disk 2.
    disk = previous ? previous->firstdisk + previous->diskcount - 1 : 0;
    return openchunk(1);
}

int archwriter::nextdisk()
{
    disk++;
    // A new disk begins with a new chunk, so the next file's offset must not carry over from the
    // old one.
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
            // Most chunks go where the one before went: one look at the folder
            // then does what walking every folder of the path up would.
            stcpath dir;
            DWORD a = path.parent(&dir) ? GetFileAttributesA(dir.get()) : INVALID_FILE_ATTRIBUTES;
            installr engine;
            if ((a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY))
                && engine.mkfiledir(path.get()) == 2)
                return 0;
            if (guard) {
                stcpath final;
                if (!isloaderchunk(current, chunk, base))
                    guard->touched = 1;
                else if (!::chunkpath(style, &final, current, chunk, base) || !guard->opening(style, final, path))
                    return 0;
            }
            wrote = 1;
            const char* mode = style->selfextract && path.exists() ? "r+b" : "wb";
            file = fopen(path.get(), mode);
            olen = 0;
            if (!file) {
                appowners.errorbox("Can't open %s", path.get());
                return 0;
            }
            if (style->selfextract && first && fseek(file, current->offset, SEEK_SET) != 0) {
                appowners.errorbox("Can't open %s", path.get());
                return 0;
            }
        }
        // the first chunk goes with its file's name: both shown or neither
        if (chunk > 0 || fileshown) {
            appprogress.setline2("Chunk: %d", chunk);
            appprogress.setline3("To: %s", path.get());
        }
        return 1;
    }
}

int archwriter::putc(int byte)
{
    pump.tick();
    if (emu) {
        // When the disk is full the chunk is closed, the next disk started and the same byte tried
        // again. If even a fresh disk refuses it, the loop must end, or it would change disks
        // without end.
        while (!emu->reserve(1)) {
            if (freshdisk) {
                appowners.errorbox("The diskette geometry of the build style %s cannot hold a file",
                                   style->name.text());
                return 0;
            }
            // The order matters: closechunk derives the chunk's number and path from disk, which
            // nextdisk then raises.
            if (!closechunk(1, nullptr) || !nextdisk() || !openchunk(0))
                return 0;
        }
        freshdisk = 0;
    }
    if (!skip) {
        check("BUILDER", 70, file != nullptr);
        if (!file)
            return 0;
        obuf[olen++] = (unsigned char)byte;
        if (kept) {
            unsigned char b = (unsigned char)byte;
            keepbytes(&b, 1);
        }
        if (olen == sizeof obuf && !flushout())
            return 0;
    }
    // Skipped bytes are counted too, because chunklength needs the count to find where the next
    // file starts.
    count++;
    return 1;
}

int archwriter::flushout()
{
    if (olen && file && fwrite(obuf, 1, olen, file) != olen) {
        // The buffer is dropped on failure too, so that a later close does not try the same bytes
        // again and report them twice.
        olen = 0;
        appowners.errorbox("Error writing to the file");
        return 0;
    }
    olen = 0;
    return 1;
}

int archwriter::write(const void* buffer, int n)
{
    // With diskettes each byte may force a change of disk, which the block copy below does not
    // handle.
    if (emu || n <= 0)
        return obstrm::write(buffer, n);
    if (!skip) {
        check("BUILDER", 70, file != nullptr);
        if (!file)
            return 0;
        const unsigned char* p = (const unsigned char*)buffer;
        if (kept)
            keepbytes(p, (unsigned)n);
        for (int left = n; left > 0;) {
            // Takes the room left in obuf or the rest of the data, whichever is smaller; a full
            // buffer is flushed at once, so there is room in the next round.
            unsigned k = sizeof obuf - olen;
            if (k > (unsigned)left)
                k = (unsigned)left;
            memcpy(obuf + olen, p, k);
            olen += k;
            p += k;
            left -= (int)k;
            if (olen == sizeof obuf && !flushout())
                return 0;
        }
    }
    pump.ticks(n);
    count += n;
    return n;
}

unsigned archwriter::chunklength()
{
    // count covers all chunks of the file, so the sizes of the earlier ones are taken off to leave
    // the current one. With offset 1000, count 5000 and a first chunk of 4000 bytes, the second
    // holds 2000.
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

// Finishes the chunk on the current disk: flush, stamp, close, then cut and stamp by name where
// needed. putc calls it when a disk is full, close at the end of a file. length receives the
// chunk's end, which close keeps as the next offset.
int archwriter::closechunk(int cutshort, unsigned* length)
{
    int ok = 1, stamped = 0;
    if (emu)
        emu->close(1);
    if (!skip) {
        check("BUILDER", 457, file != nullptr);
        if (!flushout())
            ok = 0;
        // Stamped through the open handle (opening the file again by name
        // costs more than the rest of a small file's close); a chunk still
        // to be cut is stamped after the cut, which would change its time.
        if (file && ok && !(style->selfextract && cutshort) && fflush(file) == 0) {
            HANDLE h = (HANDLE)_get_osfhandle(_fileno(file));
            filetime t;
            // A chunk that keeps its own time counts as stamped as well. The flush before this
            // matters, since a later write would change the time again.
            stamped = h != INVALID_HANDLE_VALUE && (!chunktime(&t) || t.tohandle(h));
        }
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
    // The stream was opened without being emptied, so an older, longer one leaves a tail: if it
    // had 9000 bytes and the new one ends at 7000, the last 2000 must go.
    if (style->selfextract && cutshort && !path.truncate(len)) {
        appowners.errorbox("Unable to cut short the chunk");
        ok = 0;
    }
    filetime t;
    if (!skip && ok && !stamped && chunktime(&t))
        path.setftime(t);
    return ok;
}

// The time a chunk gets by the style's file-time mode: the source's or the
// style's own; 0 when the chunk keeps the time it was written at.
int archwriter::chunktime(filetime* t)
{
    if (style->timemode == 0)
        // srcstat is read afresh whenever the writer itself sets the source's time
        return localstamp(srcstat, t);
    if (style->timemode == 2) {
        *t = style->explicittime;
        return 1;
    }
    return 0;
}

int archwriter::close()
{
    // After a failed open there is nothing to finish. A skipped file has no handle either but must
    // go on, since its end sets chunkend.
    if (!skip && !file)
        return 1;
    // Only the last file may cut the stream; after an earlier one, the bytes behind it may belong
    // to files that are going to be skipped.
    int last = style->locations.next(current) == nullptr;
    unsigned len = 0;
    int ok = closechunk(style->selfextract ? last : 0, &len);
    if (style->selfextract)
        chunkend = len;
    if (!ok) {
        closefailed = 1;
        return 0;
    }
    // A skipped file keeps the sizes, disk count and validity of its earlier record.
    if (skip)
        return 1;
    stcpath src;
    rec->localpath(&src);
    int64_t srcsize = srcstat.size;
    // count is what went to the output. It is the compressed size when the file was compressed
    // here or came compressed, and the original size when it was copied plain, where compsize
    // becomes 0.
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
    // Both ends count: a file from disk 2 to disk 4 has 3. The location is marked valid last, once
    // its sizes and place are recorded.
    current->setdiskcount(disk - current->firstdisk + 1);
    current->setvalid();
    return 1;
}

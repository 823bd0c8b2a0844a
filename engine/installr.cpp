#include "installr.h"

#include "check.h"
#include "fileops.h"
#include "msgbox.h"
#include "wndobj.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <new>

installr::installr() : error(noerror), quiet(0), log(nulllog()), savedlog(nulllog())
{
}

// Just one earlier log is kept: a second setlog() before restorelog() loses the first. A null l
// becomes nulllog(), so log can be called without a test.
void installr::setlog(oplog* l)
{
    savedlog = log;
    log = l ? l : nulllog();
}

void installr::restorelog()
{
    log = savedlog;
}

// ---- messages

namespace {

int askretry(const char* text)
{
    msgbox m;
    m.printf("%s", text);
    m.setstdicon(MB_ICONEXCLAMATION);
    m.setbuttons2("&Retry", "&Cancel");
    m.setcancel(1);
    return m.run("Error", 1, 1) == 0;
}

}

void installr::vreport(const char* format, va_list ap)
{
    // Set before the test of quiet, so a silent installer still tells its caller that something
    // failed.
    error = reported;
    if (quiet)
        return;
    char text[1024];
    vsnprintf(text, sizeof text, format, ap);
    msgbox m;
    m.printf("%s", text);
    m.setstdicon(MB_ICONEXCLAMATION);
    m.setbuttons(MB_OK);
    m.run("Error", 1, 1);
}

void installr::report(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vreport(format, ap);
    va_end(ap);
}

void installr::deletefailed(const char* path)
{
    report("Unable to delete file %s", path);
    // Set after report(), which stores the general code; the other way round this one would be
    // lost. The other failure functions keep this order too.
    error = notdeleted;
}

void installr::invaliddir(const char* path)
{
    report("The dir %s is invalid", path);
    error = baddir;
}

void installr::nomemory()
{
    if (!quiet)
        wndobj().nomemory();
    error = outofmemory;
}

void installr::renamefailed(const char* from, const char* to)
{
    report("Unable to rename file from %s to %s", from, to);
    error = notrenamed;
}

void installr::closefailed(const char* path)
{
    report("Unable to close file %s", path);
    error = notclosed;
}

// ---- file transfers

namespace {

int sizekbof(const char* path)
{
    // Whole kilobytes, rounded down: 1500 bytes give 1 and 1000 bytes give 0. The limit keeps a
    // huge file from overflowing int.
    int64_t kb = filelength(path) / 1024;
    return kb > INT_MAX ? INT_MAX : (int)kb;
}

}

int installr::copy(const char* source, const char* target)
{
    plainprogress progress;
    return copywith(source, target, &progress);
}

// The job gets pointers to src, cmp and tgt, which live in this frame, so run() must be finished
// with them before the return. A skipped job answers 0 just as a failed one does.
int installr::copywith(const char* source, const char* target, xfprogress* progress)
{
    xferjob job;
    if (!job.targetpath.set(target)) {
        report("Unable to install to %s", target);
        return 0;
    }
    filesource src(source);
    alwayscmp cmp;
    filetarget tgt;
    job.setsource(&src);
    job.setcompare(&cmp);
    job.settarget(&tgt);
    job.setprogress(progress);
    job.sizekb = sizekbof(source);
    run(&job);
    return job.status == xferjob::done;
}

int installr::compresscopy(const char* source, const char* target)
{
    // The gzip trailer records the size in 32 bits.
    if (filelength(source) > (int64_t)0xFFFFFFFFu) {
        report("Unable to compress %s: files over 4 GB cannot be compressed", source);
        return 0;
    }
    xferjob job;
    if (!job.targetpath.set(target)) {
        report("Unable to install to %s", target);
        return 0;
    }
    filesource src(source);
    alwayscmp cmp;
    ziptarget tgt;
    plainprogress progress;
    job.setsource(&src);
    job.setcompare(&cmp);
    job.settarget(&tgt);
    job.setprogress(&progress);
    job.sizekb = sizekbof(source);
    run(&job);
    tgt.close();
    tgt.sink.unload();
    return job.status == xferjob::done;
}

// ---- running a job

void installr::run(xferjob* job)
{
    // One turn for each attempt. Done, skipped and cancelled leave the loop at once; failed goes
    // round again only when the job allows a retry and the user chooses it.
    for (;;) {
        job->begin();
        step(job);
        if (job->status == xferjob::done || job->status == xferjob::skipped)
            job->progressdone();
        else if (job->status == xferjob::failed || job->status == xferjob::cancelled)
            job->progressfailed();
        else
            check("INSTALLR", 316, 0);
        if (job->status != xferjob::failed)
            break;
        if (!job->retry) {
            report("Unable to install to %s", job->targetpath.get());
            break;
        }
        char text[512];
        snprintf(text, sizeof text, "Unable to install to %s", job->targetpath.get());
        error = reported;
        if (!askretry(text))
            break;
    }
    if (job->status == xferjob::done)
        job->target->committed();
    if (job->finish)
        job->finish->run();
}

void installr::step(xferjob* job)
{
    // Assumed until the bytes are in place, so an early return counts as a failure.
    job->status = xferjob::failed;
    if (mkfiledir(job->targetpath.get()) == 2)
        return;
    // Set by stepviatemp() for its inner step: comparing, the log and the reboot flag belong to
    // the outer step, so only the bytes are left to do.
    if (job->totemp) {
        stepdirect(job);
        return;
    }
    job->log = log;
    job->reboot = 0;
    // Such a job is compared only once its bytes are in the temporary file, so it must branch off
    // before decide() below.
    if (job->viatemp) {
        stepviatemp(job, 1);
        return;
    }
    // 0 goes on to the copy, 1 keeps the file in place, and 2 is a comparison that failed.
    switch (job->decide()) {
    case 1:
        job->status = xferjob::skipped;
        return;
    case 2:
        report("Unable to compare the files");
        return;
    }
    // A file in place is replaced only by a complete copy: the bytes go to a
    // temporary file beside it first, so a failed copy leaves it as it was.
    if (job->target->inplace() || !job->targetpath.exists())
        stepdirect(job);
    else
        stepviatemp(job, 0);
}

void installr::stepviatemp(xferjob* job, int compareafter)
{
    if (!job->temppath.uniquenamenear(job->targetpath, "tmp")) {
        invaliddir(job->targetpath.get());
        return;
    }
    // Sends the inner step down its short way, straight to the bytes. It is cleared right after,
    // because a retry that still found it set would stop at the temporary file and never replace
    // the target.
    job->totemp = 1;
    installr inner;
    inner.quiet = quiet;
    inner.log = log;
    inner.step(job);
    job->totemp = 0;
    if (inner.error)
        error = inner.error;
    if (job->status != xferjob::done)
        return;
    // The inner step left done, but so far only the temporary file is written.
    job->status = xferjob::failed;
    if (compareafter) {
        int d = job->decide();
        if (d != 0) {
            DeleteFileA(job->temppath.get());
            if (d == 1)
                job->status = xferjob::skipped;
            return;
        }
    }
    if (replace(job))
        job->status = xferjob::done;
}

// Answers 1 when the temporary file has taken the target's place or is due to at the next restart.
// The failing ways out delete it, so it does not stay behind beside the target.
int installr::replace(xferjob* job)
{
    const char* temp = job->temppath.get();
    const char* target = job->targetpath.get();
    for (;;) {
        if (!inuse(target)) {
            if (replacefile(temp, target))
                return 1;
            DeleteFileA(temp);
            return 0;
        }
        if (job->inuse == xferjob::inusereboot)
            break;
        if (askinuse(job))
            continue;
        if (job->inuse == xferjob::inuseabort) {
            DeleteFileA(temp);
            return 0;
        }
        break;
    }
    // Windows carries out this rename while it restarts, so the temporary file has to stay on disk
    // until then.
    if (!MoveFileExA(temp, target, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING)) {
        renamefailed(temp, target);
        DeleteFileA(temp);
        return 0;
    }
    job->reboot = 1;
    return 1;
}

int installr::askinuse(xferjob* job)
{
    char first[400], text[1024];
    snprintf(first, sizeof first, "File %s is in-use and can't be updated!!!",
             job->targetpath.get());
    snprintf(text, sizeof text, "%s\n\n%s %s", first,
             "Please quit all running applications and then click the Retry button.",
             job->inuse == xferjob::inuseabort ? "Or click Cancel button to abort installation."
                                               : "Or click Cancel button to delay update until next reboot.");
    return askretry(text);
}

// The finished temporary file takes the target's place in one rename, so the
// target is never missing: it is either the old file or the new one. The
// temporary file is the engine's own and no change of the machine: only the
// old file's deletion is logged (the target's committed logs the new file),
// so an undo never moves the target back to the temporary name.
int installr::replacefile(const char* from, const char* to)
{
    DWORD old = GetFileAttributesA(to);
    int existed = old != INVALID_FILE_ATTRIBUTES;
    if (existed && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
        if (!setattr(to, FILE_ATTRIBUTE_NORMAL))
            return 0;
    if (!MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING)) {
        if (existed && old != GetFileAttributesA(to))
            SetFileAttributesA(to, old);
        renamefailed(from, to);
        return 0;
    }
    if (existed)
        log->filedeleted(to);
    return 1;
}

void installr::stepdirect(xferjob* job)
{
    // The source is opened first, so one that cannot be opened leaves the target untouched.
    if (!job->source->open())
        return;
    if (!job->target->open()) {
        job->source->close();
        return;
    }
    int kb = job->bufferkb();
    // Sizes from 1 to 31 KB are taken and others become 2: an answer of 32 gives a buffer of 2048
    // bytes.
    if (kb <= 0 || kb > 31)
        kb = 2;
    int size = kb * 1024;
    char* buffer = new (std::nothrow) char[size];
    if (!buffer) {
        nomemory();
        job->source->close();
        job->target->abandon();
        return;
    }
    int ok = 1;
    for (;;) {
        int n = job->source->read(buffer, size);
        if (n < 0) {
            ok = 0;
            break;
        }
        if (n == 0)
            break;
        if (job->target->write(buffer, n) != n) {
            ok = 0;
            break;
        }
        // Progress runs in whole kilobytes: a block of 1500 bytes adds 1, one of 500 adds 0. An
        // answer of 0 cancels the copy; the target is abandoned as after an error, but the
        // cancelled status keeps run() from offering a retry.
        if (!job->advance(n / 1024)) {
            delete[] buffer;
            job->source->close();
            job->target->abandon();
            job->status = xferjob::cancelled;
            return;
        }
    }
    delete[] buffer;
    if (!job->source->close())
        ok = 0;
    if (!ok) {
        job->target->abandon();
        return;
    }
    if (!job->target->close()) {
        job->target->abandon();
        return;
    }
    // The stamp comes after close(), since writing would change the time again. A failure here
    // calls abandon() on a target that is already closed.
    if (job->settime) {
        stcpath written(job->writetext());
        if (!written.setftime(job->stamp)) {
            report("Unable to set the time stamp of %s", job->writetext());
            job->target->abandon();
            return;
        }
    }
    job->status = xferjob::done;
}

int installr::inuse(const char* path)
{
    // Held open by another program: an exclusive open is refused.
    HANDLE h = CreateFileA(path, GENERIC_READ, 0, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return 0;
    }
    // A missing file cannot be opened either, but its error code is another one, so it counts as
    // not in use.
    DWORD e = GetLastError();
    return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION;
}

// ---- directories and files

int installr::mkfiledir(const char* file)
{
    stcpath f, d;
    if (!f.set(file) || !f.parent(&d)) {
        invaliddir(file);
        return 2;
    }
    return mkdirs(d.get());
}

// Works from the top down by calling itself for the parent until it meets the root: for C:\a\b it
// makes C:\a, then C:\a\b. The answer is that of the last directory: 0 made, 1 there already, 2
// failed.
int installr::mkdirs(const char* dir)
{
    stcpath d, up;
    if (!d.set(dir) || d.isempty()) {
        invaliddir(dir);
        return 2;
    }
    if (d.parent(&up) && !up.isempty() && !up.isroot() && mkdirs(up.get()) == 2)
        return 2;
    return mkdirone(dir);
}

int installr::mkdirone(const char* dir)
{
    DWORD a = GetFileAttributesA(dir);
    if (a != INVALID_FILE_ATTRIBUTES) {
        if (a & FILE_ATTRIBUTE_DIRECTORY)
            return 1;
        invaliddir(dir);
        return 2;
    }
    if (!CreateDirectoryA(dir, 0)) {
        invaliddir(dir);
        return 2;
    }
    log->dircreated(dir);
    return 0;
}

// A file that is not there counts as removed and is not logged, so move() can clear its
// destination without looking first.
int installr::remove(const char* path)
{
    DWORD a = GetFileAttributesA(path);
    if (a == INVALID_FILE_ATTRIBUTES)
        return 1;
    if (a & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
        if (!setattr(path, FILE_ATTRIBUTE_NORMAL))
            return 0;
    if (!DeleteFileA(path)) {
        deletefailed(path);
        return 0;
    }
    log->filedeleted(path);
    return 1;
}

int installr::move(const char* from, const char* to)
{
    // Onto itself: nothing to do, and above all the target, which is the
    // source, must not be removed. The spelling cannot tell ("." and ".."
    // parts, 8.3 names, the case of letters outside ASCII); the file can.
    stcpath a, b;
    if (_stricmp(from, to) == 0 || (a.set(from) && b.set(to) && a.sameas(b)))
        return 1;
    if (GetFileAttributesA(from) == INVALID_FILE_ATTRIBUTES) {
        report("%s not found", from);
        return 0;
    }
    if (!remove(to))
        return 0;
    if (mkfiledir(to) == 2)
        return 0;
    if (!MoveFileA(from, to)) {
        installr second;
        second.quiet = quiet;
        if (!second.copy(from, to) || !second.remove(from)) {
            error = second.error;
            return 0;
        }
    }
    log->filemoved(from, to);
    return 1;
}

// The order matters: move() removes what is at its destination, so the old file must be at backup
// before newfile takes its name. An earlier backup is deleted in the same way.
int installr::movewithbackup(const char* file, const char* newfile, const char* backup)
{
    if (!move(file, backup))
        return 0;
    installr second;
    second.quiet = quiet;
    if (!second.move(newfile, file)) {
        error = second.error;
        return 0;
    }
    return 1;
}

int installr::setattr(const char* path, int attributes)
{
    DWORD old = GetFileAttributesA(path);
    if (old == INVALID_FILE_ATTRIBUTES) {
        report("Unable to get the file attributes of %s", path);
        return 0;
    }
    if ((int)old == attributes)
        return 1;
    if (!SetFileAttributesA(path, (DWORD)attributes)) {
        report("Unable to set the file attributes of %s", path);
        return 0;
    }
    log->attrchanged(path, (int)old, attributes);
    return 1;
}

int installr::removetree(const char* dir)
{
    return emptydir(dir) && removedir(dir);
}

// Stops at the first entry that cannot be removed; those before it stay deleted. When the search
// finds nothing to start with, the answer is 1 and removedir() gives the verdict.
int installr::emptydir(const char* dir)
{
    char pattern[maxpath];
    if (!joinpath(pattern, dir, "*.*")) {
        invaliddir(dir);
        return 0;
    }
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    int ok = 1;
    do {
        if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, ".."))
            continue;
        pumpconsult();
        char path[maxpath];
        if (!joinpath(path, dir, fd.cFileName)) {
            invaliddir(dir);
            ok = 0;
            break;
        }
        // A link to a directory is removed itself, never walked into.
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            ok = removetree(path);
        else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = removedir(path);
        else
            ok = remove(path);
    } while (ok && FindNextFileA(h, &fd));
    // An open search handle would keep the directory itself from being removed afterwards.
    FindClose(h);
    return ok;
}

int installr::removedir(const char* dir)
{
    DWORD a = GetFileAttributesA(dir);
    if (a == INVALID_FILE_ATTRIBUTES)
        return 1;
    stcpath d(dir), r;
    // The directory must not be the current one while it is removed.
    if (!d.isunc() && d.root(&r, 1))
        SetCurrentDirectoryA(r.get());
    // Windows removes only an empty directory this way, which is why removetree() calls emptydir()
    // first.
    if (!RemoveDirectoryA(dir)) {
        deletefailed(dir);
        return 0;
    }
    log->dirremoved(dir);
    return 1;
}

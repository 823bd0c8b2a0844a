#include "xferjob.h"

#include "dlgprog.h"
#include "installr.h"
#include "oplog.h"
#include "vercomp.h"

#include <limits.h>
#include <stdio.h>

xferjob::xferjob()
    : status(done), sizekb(0), inuse(inuseask), settime(0), retry(1), viatemp(0), reboot(0),
      totemp(0), source(0), compare(0), target(0), progress(0), finish(0), log(0)
{
}

int xferjob::writepath(varpath* out) const
{
    return out->set(writetext());
}

int xferjob::stampfrom(const abspath& path)
{
    return path.getftime(&stamp);
}

// With the default relation 2 only a newer file passes; relation 3 also accepts an equal one, and
// 5 accepts any difference. An unknown relation never holds, so decide skips the file.
int relationholds(int relation, int v)
{
    switch (relation) {
    case 0: return v == -1;
    case 1: return v == -1 || v == 0;
    case 2: return v == 1;
    case 3: return v == 0 || v == 1;
    case 4: return v == 0;
    case 5: return v == -1 || v == 1;
    default: return 0;
    }
}

int xferjob::decide()
{
    if (!compare)
        return 0;
    int v = compare->compute();
    // Checked before the relation, because relationholds would turn an error value such as 2 into
    // a plain skip.
    if (v < -1 || v > 1)
        return 2;
    return relationholds(compare->relation, v) ? 0 : 1;
}

void xftarget::abandon()
{
    // Closed first, since DeleteFile fails on a handle held without delete sharing. The path
    // follows totemp, which must still have the value it had at open.
    close();
    DeleteFileA(job->writetext());
}

// ---- sources

int filesource::open()
{
    close();
    file = CreateFileA(path.get(), GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, 0);
    return file != INVALID_HANDLE_VALUE;
}

int filesource::close()
{
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    int ok = CloseHandle(file) != 0;
    file = INVALID_HANDLE_VALUE;
    return ok;
}

int filesource::read(void* buffer, int n)
{
    DWORD got = 0;
    if (file == INVALID_HANDLE_VALUE || n < 0 || !ReadFile(file, buffer, (DWORD)n, &got, 0))
        return -1;
    return (int)got;
}

int unzipsource::open()
{
    if (!unzip.load("zunpack.dll"))
        return 0;
    if (unzip.open(&stream, 2) == 0)
        return 1;
    unzip.close();
    stream.close();
    unzip.unload();
    return 0;
}

int unzipsource::close()
{
    if (!unzip.library)
        return 1;
    // The library closes its member while the stream is still there, and is unloaded last because
    // unzip.close looks its function up in it.
    int r = unzip.close();
    stream.close();
    unzip.unload();
    return r == 0;
}

int unzipsource::read(void* buffer, int n)
{
    return unzip.read(buffer, n);
}

// ---- comparisons

int versioncmp::compute()
{
    if (!job->targetpath.exists())
        return 1;
    // With viatemp the new version is read from the temporary copy, which must be written before
    // compute is called.
    const char* newfile = job->viatemp ? job->temppath.get() : path.get();
    return vercompare(newfile, &job->targetpath);
}

int iniversioncmp::compute()
{
    char text[64];
    GetPrivateProfileStringA("iniversion", job->targetpath.get(), "0.0.0.0", text, sizeof text,
                             ini.get());
    int a, b, c, d;
    char extra;
    if (sscanf(text, "%d.%d.%d.%d%c", &a, &b, &c, &d, &extra) != 4)
        return 1;
    unsigned rhigh = (unsigned)a << 16 | ((unsigned)b & 0xFFFF);
    unsigned rlow = (unsigned)c << 16 | ((unsigned)d & 0xFFFF);
    if (rhigh != high)
        return rhigh < high ? 1 : -1;
    if (rlow != low)
        return rlow < low ? 1 : -1;
    return 0;
}

int timecmp::compute()
{
    if (!job->targetpath.exists())
        return 1;
    filetime t;
    if (!job->targetpath.getftime(&t))
        return 2;
    return stamp.compare(t);
}

int sizecmp::compute()
{
    if (!job->targetpath.exists())
        return 1;
    int64_t existing = job->targetpath.size();
    if (existing < 0)
        return 2;
    return size < existing ? -1 : size > existing ? 1 : 0;
}

// ---- targets

int filetarget::open()
{
    close();
    file = CreateFileA(job->writetext(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, 0);
    return file != INVALID_HANDLE_VALUE;
}

int filetarget::close()
{
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    int ok = CloseHandle(file) != 0;
    file = INVALID_HANDLE_VALUE;
    return ok;
}

int filetarget::write(const void* buffer, int n)
{
    DWORD put = 0;
    if (file == INVALID_HANDLE_VALUE || n < 0 || !WriteFile(file, buffer, (DWORD)n, &put, 0))
        return -1;
    return (int)put;
}

// The job's log must be set by now; it is used without a test for null.
void filetarget::committed()
{
    job->log->filecreated(job->targetpath.get());
}

int appendtarget::open()
{
    close();
    existed = 0;
    oldlength = 0;
    file = CreateFileA(job->writetext(), GENERIC_WRITE, 0, 0, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, 0);
    if (file != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER end, zero;
        zero.QuadPart = 0;
        // The log keeps the old length in 32 bits: a longer file is refused.
        if (!SetFilePointerEx(file, zero, &end, FILE_END) || end.QuadPart > INT_MAX) {
            close();
            return 0;
        }
        existed = 1;
        oldlength = end.QuadPart;
        return 1;
    }
    // Only a file that is really absent may be created. filetarget::open truncates, so going on
    // after a sharing or access error could wipe existing contents.
    if (GetLastError() != ERROR_FILE_NOT_FOUND)
        return 0;
    return filetarget::open();
}

void appendtarget::committed()
{
    if (existed)
        job->log->fileappended(job->targetpath.get(), (int)oldlength);
    else
        job->log->filecreated(job->targetpath.get());
}

void appendtarget::abandon()
{
    if (!existed) {
        filetarget::abandon();
        return;
    }
    // Reopened by path, then cut at the old end: if 300 bytes were added to a file of 1000, it
    // goes back to 1000.
    close();
    HANDLE h = CreateFileA(job->writetext(), GENERIC_WRITE, 0, 0, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return;
    LARGE_INTEGER at;
    at.QuadPart = oldlength;
    if (SetFilePointerEx(h, at, 0, FILE_BEGIN))
        SetEndOfFile(h);
    CloseHandle(h);
}

int ziptarget::open()
{
    if (!sink.load("zpack.dll"))
        return 0;
    if (!stream.path.set(job->writetext())) {
        sink.unload();
        return 0;
    }
    if (sink.create(&stream, 2, 9) == 0)
        return 1;
    sink.close();
    stream.close();
    sink.unload();
    return 0;
}

int ziptarget::close()
{
    if (!sink.library)
        return 1;
    // Closing the sink can still send compressed bytes to the stream, so the stream must be open
    // until then and the library loaded.
    int r = sink.close();
    stream.close();
    sink.unload();
    return r != -1;
}

int ziptarget::write(const void* buffer, int n)
{
    return sink.write(buffer, n);
}

// ---- progress

int plainprogress::advance(int)
{
    // Pumped before the flag is read, so a cancel handled by this very pump already counts.
    pumpconsult();
    return !(cancel && *cancel);
}

void gaugeprogress::begin(int kb)
{
    // Progress of one file is kept relative to base, which lets failed return to it exactly.
    base = position;
    done_ = 0;
    expected = kb;
}

int gaugeprogress::percent() const
{
    // An empty total shows as complete and avoids a division by zero.
    if (totalkb <= 0)
        return 100;
    int64_t p = position * 100 / totalkb;
    return p < 0 ? 0 : p > 100 ? 100 : (int)p;
}

int gaugeprogress::advance(int kb)
{
    done_ += kb;
    position = base + done_;
    if (dlg)
        dlg->gauge().setpercent(percent());
    pumpconsult();
    return !(dlg && dlg->cancel && *dlg->cancel);
}

void gaugeprogress::done()
{
    // Tops the file up to its announced size. With totalkb 200, base 50, expected 40 and 30
    // reported, this adds 10: position 90, shown as 45 percent.
    advance((int)(expected - done_));
}

void gaugeprogress::failed()
{
    // Takes back what this file reported, so a retry does not count it twice.
    advance((int)-done_);
}

// ---- finishes

void iniversionrecord::run()
{
    // A skipped file keeps its old record, since the version in place did not change.
    if (job->status != xferjob::done)
        return;
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d.%d", (int)(cmp->high >> 16), (int)(cmp->high & 0xFFFF),
             (int)(cmp->low >> 16), (int)(cmp->low & 0xFFFF));
    WritePrivateProfileStringA("iniversion", job->targetpath.get(), text, cmp->ini.get());
}

void sharedfinish::run()
{
    if (job->status != xferjob::done && job->status != xferjob::skipped)
        return;
    // A file the job put in place is logged as created, and the undo of that
    // entry releases this count: logged as a value change as well, an
    // uninstall would lower it twice (the old value restored, then released).
    // A skipped copy logs no file, so there the count's change is logged.
    installr eng;
    eng.quiet = 1;
    if (job->log && job->status == xferjob::skipped)
        eng.setlog(job->log);
    eng.addshared(job->targetpath.get());
}

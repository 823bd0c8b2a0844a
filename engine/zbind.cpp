#include "zbind.h"

#include "bstrm.h"
#include "msgloop.h"
#include "zpack.h"
#include "zunpack.h"

namespace {

int gapms = 10;
ULONGLONG lastdispatch = 0;
consultwatch watch = 0;

zipsink* cursink = 0;
unzipsrc* cursource = 0;
// All sources share one byte count (one decompression runs at a time).
pumpcounter sourcecount;

}

int pumpconsult()
{
    // The watch runs on every call, even when the gap holds the pump back.
    if (watch)
        watch();
    if (!pumpdue(&lastdispatch))
        return 0;
    apploop.pump(1);
    return 1;
}

int pumpdue(ULONGLONG* last)
{
    // GetTickCount64 reads the shared user data page: no server call.
    ULONGLONG now = GetTickCount64();
    // A zero last means never pumped, so the first call is due. With a gap of 10 and last at 1000,
    // 1009 is too early and 1010 is due.
    if (*last && gapms > 0 && now - *last < (ULONGLONG)gapms)
        return 0;
    *last = now;
    return 1;
}

void setpumpgap(int ms) { gapms = ms < 0 ? 0 : ms; }
int pumpgap() { return gapms; }
void setconsultwatch(consultwatch w) { watch = w; }

void pumpcounter::tick()
{
    // The count is compared before it is raised, so the pump comes on every (interval + 1)th call:
    // every 129th for 128.
    if (count++ == interval) {
        count = 0;
        pumpconsult();
    }
}

void pumpcounter::ticks(int n)
{
    // Keeps the same period as tick, but pumps at most once: count 100 plus 300 at interval 128 is
    // 400, which leaves 13 after three periods of 129.
    long long total = (long long)count + n;
    count = (int)(total % (interval + 1));
    if (total / (interval + 1))
        pumpconsult();
}

FARPROC zlibbind::find(const char* name) const
{
    return library ? GetProcAddress(library, name) : 0;
}

int zlibbind::load(const char* name)
{
    // A library already loaded is kept, whatever name is passed.
    if (!library)
        library = LoadLibraryA(name);
    return library != 0;
}

void zlibbind::unload()
{
    if (library)
        FreeLibrary(library);
    library = 0;
}

// ---- zipsink

zipsink::zipsink() : ok(0), out(0)
{
    pump.interval = 128;
}

int zipsink::create(obstrm* o, int format, int level)
{
    out = o;
    ok = 0;
    if (!out || !out->open())
        return 9;
    // Set before the library call, because putbyte refuses any byte sent during it while ok is 0.
    ok = 1;
    cursink = this;
    zpkzipcreate_t f = (zpkzipcreate_t)find("ZpkZipCreate");
    if (!f)
        return -1;
    int r = f(zipputbyte, format, level);
    if (r)
        return r;
    return ok ? 0 : 9;
}

int zipsink::write(const void* buffer, int n)
{
    if (!ok)
        return -1;
    zpkzipwrite_t f = (zpkzipwrite_t)find("ZpkZipWrite");
    if (!f)
        return -1;
    int r = f(buffer, n);
    return r != -1 && ok ? r : -1;
}

int zipsink::close()
{
    if (!out || !out->valid())
        return 0;
    zpkzipclose_t f = (zpkzipclose_t)find("ZpkZipClose");
    // out and ok are still set here, so bytes the library sends while closing reach the stream.
    int r = f ? f() : -1;
    // Bytes the stream could not flush at its close are lost bytes too.
    if (!out->close())
        r = -1;
    out = 0;
    ok = 0;
    return r;
}

int zipsink::putbyte(int byte)
{
    if (!out)
        return -1;
    pump.tick();
    if (!ok)
        return -1;
    if (out->putc(byte & 0xFF))
        return byte & 0xFF;
    ok = 0;
    return -1;
}

int __cdecl zipputbyte(int byte)
{
    return cursink ? cursink->putbyte(byte & 0xFF) : -1;
}

// ---- unzipsrc

unzipsrc::unzipsrc() : ok(0), in(0), interval(2048)
{
}

int unzipsrc::open(ibstrm* i, int format)
{
    in = i;
    ok = 0;
    if (!in || !in->open())
        return -1;
    ok = 1;
    cursource = this;
    zpkunzopen_t f = (zpkunzopen_t)find("ZpkUnzOpen");
    return f ? f(unzgetbyte, format) : -1;
}

int unzipsrc::read(void* buffer, int n)
{
    if (!ok)
        return -1;
    zpkunzread_t f = (zpkunzread_t)find("ZpkUnzRead");
    if (!f)
        return -1;
    int r = f(buffer, n);
    return ok ? r : -1;
}

int unzipsrc::close()
{
    if (!in || !in->valid())
        return 0;
    zpkunzclose_t f = (zpkunzclose_t)find("ZpkUnzClose");
    int r = f ? f() : -1;
    in->close();
    in = 0;
    ok = 0;
    return r;
}

int unzipsrc::getbyte()
{
    if (!in)
        return -1;
    sourcecount.interval = interval;
    sourcecount.tick();
    if (!ok)
        return -1;
    int c = in->getc();
    // A -1 at the end of the stream is a normal end; any other -1 is a read error and clears ok.
    if (c != -1 || in->eof())
        return c;
    ok = 0;
    return -1;
}

int __cdecl unzgetbyte(void)
{
    return cursource ? cursource->getbyte() : -1;
}

// ---- forwarders

int ZpkGetError(zlibbind* b)
{
    zpkgeterror_t f = (zpkgeterror_t)b->find("ZpkGetError");
    return f ? f() : -1;
}

int ZpkUnzAlloc(zlibbind* b)
{
    zpkunzalloc_t f = (zpkunzalloc_t)b->find("ZpkUnzAlloc");
    return f ? f() : -1;
}

void ZpkUnzFree(zlibbind* b)
{
    zpkunzfree_t f = (zpkunzfree_t)b->find("ZpkUnzFree");
    if (f)
        f();
}

// ---- size trailer

unsigned compressedsize(ibstrm* in)
{
    if (!in || !in->canseek() || !in->open())
        return 0;
    uint8_t head[2], tail[4];
    // The 2 header bytes and the 4 of the trailer must not overlap.
    int64_t n = in->length();
    if (n < 6 || in->read(head, 2) != 2 || !in->seek(n - 4, SEEK_SET) || in->read(tail, 4) != 4)
        return 0;
    in->close();
    return (unsigned)tail[0] | (unsigned)tail[1] << 8 | (unsigned)tail[2] << 16 |
           (unsigned)tail[3] << 24;
}

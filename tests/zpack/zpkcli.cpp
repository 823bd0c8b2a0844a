// zpkcli FORMAT LEVEL INPUT OUTPUT: compresses INPUT into OUTPUT through
// zpack.dll ("gzip" or "zip", level 1 to 9) and prints what Close answered.
// Only the library's interface is used: it is loaded by name like the builder
// loads it.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zpack.h"

// Global because putbyte() is handed only the byte, not a stream.
static FILE* out;

static int __cdecl putbyte(int byte)
{
    return putc(byte, out) == EOF ? -1 : byte;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: zpkcli gzip|zip LEVEL INPUT OUTPUT\n");
        return 2;
    }
    // An unknown name becomes 0 and is not refused here; what create answers decides.
    int format = !strcmp(argv[1], "zip") ? zpkzip : !strcmp(argv[1], "gzip") ? zpkgzip : 0;
    int level = atoi(argv[2]);
    HMODULE lib = LoadLibraryA("zpack.dll");
    if (!lib) {
        fprintf(stderr, "Unable to load the zip DLL\n");
        return 1;
    }
    auto create = (zpkzipcreate_t)(void*)GetProcAddress(lib, "ZpkZipCreate");
    auto write = (zpkzipwrite_t)(void*)GetProcAddress(lib, "ZpkZipWrite");
    auto close = (zpkzipclose_t)(void*)GetProcAddress(lib, "ZpkZipClose");
    auto error = (zpkgeterror_t)(void*)GetProcAddress(lib, "ZpkGetError");
    if (!create || !write || !close || !error) {
        fprintf(stderr, "zpack.dll lacks an export\n");
        return 1;
    }
    FILE* in = fopen(argv[3], "rb");
    if (!in) {
        fprintf(stderr, "Unable to open %s\n", argv[3]);
        return 1;
    }
    out = fopen(argv[4], "wb");
    if (!out) {
        fprintf(stderr, "Unable to open %s\n", argv[4]);
        return 1;
    }
    static char obuf[1 << 16];
    // Must come before the first write to out. The buffer is static because the stream uses it
    // until fclose.
    setvbuf(out, obuf, _IOFBF, sizeof obuf);
    int r = create(putbyte, format, level);
    int ok = r == 0;
    if (!ok)
        fprintf(stderr, "Unable to create the zip file (error %d)\n", r);
    static unsigned char buf[1 << 16];
    size_t n;
    // ok is tested first, so nothing is read after a failed create or write. A 70000 byte input
    // goes as 65536 and then 4464.
    while (ok && (n = fread(buf, 1, sizeof buf, in)) > 0)
        if (write(buf, (int)n) != (int)n) {
            fprintf(stderr, "Unable to write to the zip file (error %d)\n", error());
            ok = 0;
        }
    // fread gives 0 both at the end and on a read error; only ferror tells them apart.
    if (ok && ferror(in)) {
        fprintf(stderr, "Unable to read %s\n", argv[3]);
        ok = 0;
    }
    // Called after a failure as well, but its answer counts only while ok holds, so the first
    // error stays the one reported.
    int size = close();
    if (ok && size < 0) {
        fprintf(stderr, "Unable to write to the zip file (error %d)\n", error());
        ok = 0;
    }
    fclose(in);
    // Bytes still in obuf reach the disk only here, so a full disk may first show now; it turns
    // the exit code to 1.
    if (fclose(out) != 0)
        ok = 0;
    FreeLibrary(lib);
    // The size is printed only when every step succeeded, the final flush included.
    if (ok)
        printf("%d\n", size);
    return ok ? 0 : 1;
}

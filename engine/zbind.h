// Bindings to the compressor library zpack.dll and the decompressor library
// zunpack.dll. Neither is linked: the user loads the library into the
// binding for one task and frees it afterwards, and every call looks its
// export up again. The libraries trade bytes through plain callbacks that
// forward to the one current sink or source.
#pragma once

#include <windows.h>
#include <stdint.h>

class ibstrm;
class obstrm;

// The pump gate. Byte callbacks consult the message pump very often; a
// dispatch costs a server round trip under Wine, so a consult dispatches the
// pending messages only when pumpgap milliseconds have passed since the last
// dispatch (judged by the tick count, which costs no server call).
int pumpconsult();                  // 1 when it dispatched
void setpumpgap(int ms);            // 0: every consult dispatches; default 10
int pumpgap();
// The throttle itself: 1, and the time noted in last, when pumpgap
// milliseconds have passed since last (or last is 0: never pumped).
int pumpdue(ULONGLONG* last);
// Called at every consult (tests count them); null for none.
typedef void (*consultwatch)(void);
void setconsultwatch(consultwatch w);

// Consults the pump at the (interval + 1)-th tick and every interval + 1 after.
struct pumpcounter {
    int count = 0;
    int interval = 1024;
    void tick();
    // n ticks at once (a block written whole): one consult however many fell due.
    void ticks(int n);
};

// The library a binding works with; null when not loaded.
class zlibbind {
public:
    HINSTANCE library = 0;
    FARPROC find(const char* name) const;  // null when not loaded or missing
    int load(const char* name);             // LoadLibraryA: 1 when loaded
    void unload();                          // FreeLibrary when loaded
};

// Compressed output: every byte the library produces goes to out.
class zipsink : public zlibbind {
public:
    zipsink();
    virtual ~zipsink() {}
    virtual int putbyte(int byte);          // byte & 0xFF, -1 when not stored

    // 0 started; 9 when the output cannot be opened (or failed in the
    // header); else the library's code, -1 when the export is missing.
    int create(obstrm* out, int format, int level);
    int write(const void* buffer, int n);   // n taken, -1 on any failure
    int close();                            // the library's result; 0 when never opened

    int ok;
    obstrm* out;                            // borrowed
    pumpcounter pump;
};

// Compressed input: the library asks for every byte of in.
class unzipsrc : public zlibbind {
public:
    unzipsrc();
    virtual ~unzipsrc() {}
    virtual int getbyte();                  // next byte, -1 at the end or on error

    int open(ibstrm* in, int format);       // 0 started, -1 on failure
    int read(void* buffer, int n);          // bytes, 0 at the end, -1 on error
    int close();                            // 0 when the stream was whole and sound

    int ok;
    ibstrm* in;                             // borrowed
    int interval;
};

// The callbacks handed to the libraries (forward to the current sink/source).
int __cdecl zipputbyte(int byte);
int __cdecl unzgetbyte(void);

// Forwarders of the exports of that name; -1 when missing.
int ZpkGetError(zlibbind* b);
int ZpkUnzAlloc(zlibbind* b);
void ZpkUnzFree(zlibbind* b);

// The uncompressed size in the last 4 bytes of a gzip member; 0 for a file
// that cannot be read or is shorter than 6 bytes.
unsigned compressedsize(ibstrm* in);

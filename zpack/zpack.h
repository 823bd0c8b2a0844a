// The compressor library zpack.dll: one byte stream deflated into a gzip
// member or a one-entry zip archive, every output byte handed to the caller's
// put-byte callback. Callers load the library by name and bind each export
// with GetProcAddress; the pointer types below are for them.
#pragma once

#include <windows.h>

#include "zpkerror.h"

// Container formats of ZpkZipCreate.
enum { zpkzip = 1, zpkgzip = 2 };

// The put-byte callback: takes the byte (0 to 255); -1 means it was not stored.
typedef int (__cdecl* zpkputbyte)(int byte);

extern "C" {
// 0 when the working memory of one stream is held, 1 when memory ran out.
int WINAPI ZpkZipAlloc(void);
// Starts a stream and writes its header: 0, or the error 1, 3 or 9.
int WINAPI ZpkZipCreate(zpkputbyte put, int format, int level);
// Compresses n bytes: n, or -1.
int WINAPI ZpkZipWrite(const void* data, int n);
// Releases the working memory.
void WINAPI ZpkZipFree(void);
// Ends the stream: the bytes the callback received for all of it, or -1.
int WINAPI ZpkZipClose(void);
// The last error code.
int WINAPI ZpkGetError(void);
}

typedef int (WINAPI* zpkzipalloc_t)(void);
typedef int (WINAPI* zpkzipcreate_t)(zpkputbyte, int, int);
typedef int (WINAPI* zpkzipwrite_t)(const void*, int);
typedef void (WINAPI* zpkzipfree_t)(void);
typedef int (WINAPI* zpkzipclose_t)(void);
typedef int (WINAPI* zpkgeterror_t)(void);

// Our stand-in for the decompressor library zunpack.dll: reads back one gzip
// member as zpack writes it, asking a get-byte callback for every input byte.
// Callers load it by name and bind each export with GetProcAddress.
#pragma once

#include <windows.h>

#include "zpkerror.h"

// The get-byte callback: the next byte (0 to 255), or -1 at the end.
typedef int (__cdecl* zpkgetbyte)(void);

extern "C" {
// Reads the member's header (format 2, gzip): 0, or an error code.
int WINAPI ZpkUnzOpen(zpkgetbyte get, int format);
// Up to n uncompressed bytes: how many, 0 at the sound end, or -1.
int WINAPI ZpkUnzRead(void* data, int n);
// 0 when the member was read to its end and its CRC and size were right;
// else the error code; -1 when no member was open.
int WINAPI ZpkUnzClose(void);
// 0 when the working memory is held, 1 when memory ran out.
int WINAPI ZpkUnzAlloc(void);
// Releases the working memory.
void WINAPI ZpkUnzFree(void);
// The last error code.
int WINAPI ZpkGetError(void);
}

typedef int (WINAPI* zpkunzopen_t)(zpkgetbyte, int);
typedef int (WINAPI* zpkunzread_t)(void*, int);
typedef int (WINAPI* zpkunzclose_t)(void);
typedef int (WINAPI* zpkunzalloc_t)(void);
typedef void (WINAPI* zpkunzfree_t)(void);

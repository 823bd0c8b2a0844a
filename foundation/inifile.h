// Typed accessors of settings files (INI files named by a path object).
// Writes answer nonzero on success; reads answer the value or the default.
#pragma once

#include "fpath.h"

enum { inivaluesize = 128, iniformatsize = 512 };

int iniwritestr(const abspath& path, const char* section, const char* key, const char* value);
// 0 without writing when the formatted value does not fit in 512 bytes.
int iniwritef(const abspath& path, const char* section, const char* key, const char* format, ...);
int iniwriteint(const abspath& path, const char* section, const char* key, int n);
int iniwritelong(const abspath& path, const char* section, const char* key, long n);

int inireadint(const abspath& path, const char* section, const char* key, int def);
// At most size bytes (128 unless given), always terminated; a longer value is cut.
int inireadstr(const abspath& path, const char* section, const char* key,
               char* buffer, const char* def, int size = inivaluesize);
long inireadlong(const abspath& path, const char* section, const char* key, long def);
// One shared static 128-byte buffer, valid until the next call of either static read.
const char* inireadstatic(const abspath& path, const char* section, const char* key);

// The same with a numeric key, written with "%d".
int iniwritestrn(const abspath& path, const char* section, int key, const char* value);
int iniwritefn(const abspath& path, const char* section, int key, const char* format, ...);
int iniwriteintn(const abspath& path, const char* section, int key, int n);
int iniwritelongn(const abspath& path, const char* section, int key, long n);
int inireadintn(const abspath& path, const char* section, int key, int def);
int inireadstrn(const abspath& path, const char* section, int key,
                char* buffer, const char* def, int size = inivaluesize);
long inireadlongn(const abspath& path, const char* section, int key, long def);
const char* inireadstaticn(const abspath& path, const char* section, int key);

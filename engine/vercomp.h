// File version comparison: the version resources of a new file against the
// file in place. Files of different kinds or languages are shown side by side
// in the dialog "DLGAOW", and the user decides.
#pragma once

#include "fpath.h"

struct verinfo {
    unsigned short language = 0, codepage = 0;
    unsigned fileos = 0, filetype = 0, filesubtype = 0;
    unsigned versionms = 0, versionls = 0;
    int translated = 0;     // language and codepage were read
};

// 0 read; 1 no version information; 2 it cannot be loaded.
int readverinfo(const char* path, verinfo* out);
// 1 new is newer (copy), 0 equal, -1 older (skip), 2 error. The user may
// change the target path in the dialog.
int vercompare(const char* newpath, varpath* target);
// 0 "&Copy" (target may be changed), 1 "&Skip", 2 the dialog could not be shown.
int askoverwrite(const char* newpath, const verinfo& newinfo, varpath* target,
                 const verinfo& targetinfo);

const char* filetypename(unsigned type);
const char* filesubtypename(unsigned subtype);

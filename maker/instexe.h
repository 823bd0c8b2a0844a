// The installer executable "install.exe", assembled in the build style's
// temporary directory: the loader stub, the package header, the icon, the
// decompressor, the compressed installer and the compressed catalogue.
#pragma once

#include "fpath.h"

// 1 when "install.exe" was made; make 1 reuses compressed pieces that are up
// to date. The header carries the CRC-32 of every piece and of itself. The
// old "install.exe" survives every failure.
int makeinstallexe(int make);
// Compress source into target, unless make is 1 and target is a gzip member
// made of source as it is now (its trailer gives source's length and CRC-32,
// whatever the files' dates); 1 on success.
int compressifolder(int make, const abspath& source, const abspath& target);
// The file of the program's own directory, where the runtime pieces sit.
int programfile(varpath* out, const char* name);

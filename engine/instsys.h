// What the install engine asks of the system beside its changes: the kinds of
// drives, and where the system keeps an INI file's entries in the registry.
#pragma once

class keypath;

int drivekind(const char* path);        // 0 removable, 1 fixed, 2 remote, 3 CD-ROM, -1 other
int firstcdrom();                       // 0 for A .. 25 for Z, -1 when there is none
// 1 with the registry key that stands for the INI file's section (a file of
// the Windows directory with an IniFileMapping entry), 0 when there is none.
int inimapping(const char* file, const char* section, const char* key, keypath* out);

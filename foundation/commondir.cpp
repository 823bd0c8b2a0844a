// The common-files directory, from the current-version key.
#include "fpath.h"
#include "keypath.h"
#include "sysinfo.h"

int varpath::setcommondir()
{
    char dir[maxpath];
    const char* cv = si.cvkey();
    if (cv) {
        keypath k(keypath::hklm, cv);
        if (k.gettext("CommonFilesDir", dir, sizeof dir))
            return set(dir);
    }
    return setsysdir();
}

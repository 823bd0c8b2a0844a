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
        int got = k.gettext("CommonFilesDir", dir, sizeof dir);
        // A folder named in part is no folder of the system's: refused.
        if (got == keypath::textcut)
            return 0;
        if (got)
            return set(dir);
    }
    return setsysdir();
}

// Closing a C FILE that was written to.
#pragma once

#include <cstdio>

// Flush and close the file and clear the pointer; 1 when nothing was open or
// every byte reached the file. The flush is asked for on its own, since not
// every C library's fclose passes a failed flush on.
inline int flushclose(FILE*& file)
{
    if (!file)
        return 1;
    int ok = fflush(file) == 0 && !ferror(file);
    if (fclose(file) != 0)
        ok = 0;
    file = 0;
    return ok;
}

#include "evgetwin.h"

const char* evgetwin::summary()
{
    return fmtsummary("%s = GetWindowsDir()", txt.text());
}

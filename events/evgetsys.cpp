#include "evgetsys.h"

const char* evgetsys::summary()
{
    return fmtsummary("%s = GetWindowsSystemDir()", txt.text());
}

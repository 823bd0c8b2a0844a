#include "evgettmp.h"

const char* evgettmp::summary()
{
    return fmtsummary("%s = GetTempDir()", txt.text());
}

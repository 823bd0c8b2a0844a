#include "evgetspc.h"

const char* evgetspc::summary()
{
    return fmtsummary("%s = GetSpaceNeeded()", txt.text());
}

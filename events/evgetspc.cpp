/*
 * Names the receiving variable in the summary and creates the edit page.
 */
#include "evgetspc.h"

const char* evgetspc::summary()
{
    return fmtsummary("%s = GetSpaceNeeded()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetspcpage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

/*
 * Builds the summary around the text variable and creates the edit page.
 */
#include "evgetsys.h"

const char* evgetsys::summary()
{
    return fmtsummary("%s = GetWindowsSystemDir()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetsyspage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

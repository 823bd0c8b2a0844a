/*
 * Formats the summary from the variable name and creates its one-text page.
 */
#include "evargc.h"

const char* evargc::summary()
{
    return fmtsummary("%s = argc", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evargcpage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

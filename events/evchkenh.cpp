/*
 * Formats the summary around the result variable and creates its one-text page.
 */
#include "evchkenh.h"

const char* evchkenh::summary()
{
    return fmtsummary("%s = CheckIn386EnhancedMode()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evchkenhpage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

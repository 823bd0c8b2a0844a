/*
 * Formats the summary from the variable's name and creates the edit page.
 */
#include "evgetlang.h"

const char* evgetlang::summary()
{
    return fmtsummary("%s = GetLanguageID()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetlangpage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

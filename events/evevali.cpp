/*
 * Summarises the assignment as variable and expression, and creates its two-text page.
 */
#include "evevali.h"

const char* evevali::summary()
{
    return fmtsummary("%s = %s", txt1.text(), txt2.text());
}

// The edit page.
#include "evpage.h"

evpage* evevalipage()
{
    return new (std::nothrow) ev2sspage("DLGEVVAREXP", 3);
}

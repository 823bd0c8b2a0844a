/*
 * Summarises the path to delete and edits it through the one-text page.
 */
#include "evdelfile.h"

const char* evdelfile::summary()
{
    return fmtsummary("Delete(%s)", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evdelfilepage()
{
    return new (std::nothrow) ev1sspage("DLGEV1F", 1);
}

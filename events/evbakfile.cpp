/*
 * Summarises the path and edits it through the shared one-text page.
 */
#include "evbakfile.h"

const char* evbakfile::summary()
{
    return fmtsummary("Backup(%s)", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evbakfilepage()
{
    return new (std::nothrow) ev1sspage("DLGEV1F", 1);
}

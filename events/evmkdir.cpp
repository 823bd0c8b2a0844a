/*
 * Summarises the directory creation and builds a page requiring its text.
 */
#include "evmkdir.h"

const char* evmkdir::summary()
{
    return fmtsummary("mkdir(%s)", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evmkdirpage()
{
    return new (std::nothrow) ev1sspage("DLGEV1F", 1);
}

/*
 * Shows the result variable in the summary and creates its one-text page.
 */
#include "evchkmth.h"

const char* evchkmth::summary()
{
    return fmtsummary("%s = CheckExist80x87()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evchkmthpage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

/*
 * Shows the event as an assignment; mask 1 makes its page require the variable name.
 */
#include "evgetwin.h"

const char* evgetwin::summary()
{
    return fmtsummary("%s = GetWindowsDir()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetwinpage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

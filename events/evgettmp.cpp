/*
 * Summarises the event as an assignment and builds its page, whose one text is required.
 */
#include "evgettmp.h"

const char* evgettmp::summary()
{
    return fmtsummary("%s = GetTempDir()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evgettmppage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

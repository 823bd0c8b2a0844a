/*
 * Shows the event as result variable, then expression, and makes its page.
 */
#include "evt2i.h"

const char* evt2i::summary()
{
    return fmtsummary("%s = StrToInt(%s)", txt1.text(), txt2.text());
}

// The edit page.
#include "evpage.h"

evpage* evt2ipage()
{
    return new (std::nothrow) ev2sspage("DLGEVVAREXP", 3);
}

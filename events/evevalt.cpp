/*
 * Shows the variable and its expression as an assignment, edited on a two-text page.
 */
#include "evevalt.h"

const char* evevalt::summary()
{
    return fmtsummary("%s = %s", txt1.text(), txt2.text());
}

// The edit page.
#include "evpage.h"

evpage* evevaltpage()
{
    return new (std::nothrow) ev2sspage("DLGEVVAREXP", 1);
}

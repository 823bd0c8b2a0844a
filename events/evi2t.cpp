/*
 * Summarises the conversion as an assignment; mask 3 (bits 0 and 1) makes both page texts
 * required.
 */
#include "evi2t.h"

const char* evi2t::summary()
{
    return fmtsummary("%s = itoa(%s)", txt1.text(), txt2.text());
}

// The edit page.
#include "evpage.h"

evpage* evi2tpage()
{
    return new (std::nothrow) ev2sspage("DLGEVVAREXP", 3);
}

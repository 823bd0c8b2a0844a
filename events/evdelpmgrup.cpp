/*
 * Summarises the group to delete and creates a page for its name.
 */
#include "evdelpmgrup.h"

const char* evdelpmgrup::summary()
{
    return fmtsummary("DeleteGroup(%s)", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evdelpmgruppage()
{
    return new (std::nothrow) ev1sspage("DLGEVDELPMGRUP", 1);
}

/*
 * Summarises the deletion by item name alone; the group is left out.
 */
#include "evdelpmitem.h"

const char* evdelpmitem::summary()
{
    return fmtsummary("DeleteItem(%s)", txt2.text());
}

// The edit page.
#include "evpage.h"

evpage* evdelpmitempage()
{
    return new (std::nothrow) ev2sspage("DLGEVDELPMITEM", 3);
}

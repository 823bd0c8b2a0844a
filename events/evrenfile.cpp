/*
 * Summarises the rename by its first path only and makes its page.
 */
#include "evrenfile.h"

const char* evrenfile::summary()
{
    return fmtsummary("Rename(%s)", txt1.text());
}

// The edit page.
#include "evpage.h"

evpage* evrenfilepage()
{
    return new (std::nothrow) ev2sspage("DLGEVRENFILE", 3);
}

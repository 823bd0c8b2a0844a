/*
 * Summarises the event with both variable names, declares both as integers, and builds a page
 * requiring neither (mask 0).
 */
#include "evgetwv.h"

const char* evgetwv::summary()
{
    return fmtsummary("GetWindowsVersion(%s, %s)", txt1.text(), txt2.text());
}

void evgetwv::declarevars(varcollector* c)
{
    c->declareint(txt1.text());
    c->declareint(txt2.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetwvpage()
{
    return new (std::nothrow) ev2sspage("DLGEVGETWINVER", 0);
}

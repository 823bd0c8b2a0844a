#include "evgetcd.h"

// The summary names what the event is used for: the root when its variable is
// set, else the mere presence check when that variable is set.
const char* evgetcd::summary()
{
    if (!txt1.isblank())
        return fmtsummary("%s = GetCDROMRoot()", txt1.text());
    if (txt2.isblank())
        return "GetCDROMRoot()";
    return fmtsummary("%s = CheckExistCDROM()", txt2.text());
}

void evgetcd::declarevars(varcollector* c)
{
    c->declareint(txt2.text());
    c->declaretext(txt1.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetcdpage()
{
    return new (std::nothrow) ev2sspage("DLGEVGETCD", 0);
}

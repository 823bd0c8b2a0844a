/*
 * Summarises and edits the variable and index texts.
 */
#include "evargv.h"

const char* evargv::summary()
{
    return fmtsummary("%s = argv(%s)", txt1.text(), txt2.text());
}

// The index text is not declared, just the variable that receives the argument.
void evargv::declarevars(varcollector* c)
{
    c->declaretext(txt1.text());
}

// The edit page.
#include "evpage.h"

evpage* evargvpage()
{
    return new (std::nothrow) ev2sspage("DLGEVARGV", 3);
}

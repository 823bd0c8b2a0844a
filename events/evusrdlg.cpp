/*
 * Lists the event by its dialog name and declares its return variable as an integer.
 */
#include "evusrdlg.h"

const char* evusrdlg::summary()
{
    return fmtsummary("ShowUsrDlg(%s)", txt2.text());
}

void evusrdlg::declarevars(varcollector* c)
{
    c->declareint(txt1.text());
}

// The edit page.
#include "evpage.h"

evpage* evusrdlgpage()
{
    return new (std::nothrow) ev2sspage("DLGEVUSRDLG", 2);
}

#include "evusrdlg.h"

const char* evusrdlg::summary()
{
    return fmtsummary("ShowUsrDlg(%s)", txt2.text());
}

void evusrdlg::declarevars(varcollector* c)
{
    c->declareint(txt1.text());
}

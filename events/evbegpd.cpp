#include "evbegpd.h"

const char* evbegpd::summary()
{
    return "ShowProgressDlg(...)";
}

int evbegpd::fields(evfields* f)
{
    return f->num(cx) && f->num(cy) && f->raw(color);
}

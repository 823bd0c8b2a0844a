#include "evbegmd.h"

const char* evbegmd::summary()
{
    return "ShowUsrMsgDlg(...)";
}

int evbegmd::fields(evfields* f)
{
    return f->num(cx) && f->num(cy) && f->raw(mintime) && f->text(title) && f->text(message);
}

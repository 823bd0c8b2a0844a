#include "evcmpstr.h"

const char* evcmpstr::summary()
{
    return fmtsummary("%s = %s(%s, %s)", var.text(), casesens ? "strcmp" : "stricmp",
                      str1.text(), str2.text());
}

int evcmpstr::fields(evfields* f)
{
    return f->num(casesens) && f->text(str1) && f->text(str2) && f->text(var);
}

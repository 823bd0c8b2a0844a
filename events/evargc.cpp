#include "evargc.h"

const char* evargc::summary()
{
    return fmtsummary("%s = argc", txt.text());
}

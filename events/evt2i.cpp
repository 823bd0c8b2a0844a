#include "evt2i.h"

const char* evt2i::summary()
{
    return fmtsummary("%s = StrToInt(%s)", txt1.text(), txt2.text());
}

#include "evevali.h"

const char* evevali::summary()
{
    return fmtsummary("%s = %s", txt1.text(), txt2.text());
}

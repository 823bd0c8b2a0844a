#include "evevalt.h"

const char* evevalt::summary()
{
    return fmtsummary("%s = %s", txt1.text(), txt2.text());
}

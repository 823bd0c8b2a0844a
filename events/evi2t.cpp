#include "evi2t.h"

const char* evi2t::summary()
{
    return fmtsummary("%s = itoa(%s)", txt1.text(), txt2.text());
}

#include "evdelfile.h"

const char* evdelfile::summary()
{
    return fmtsummary("Delete(%s)", txt.text());
}

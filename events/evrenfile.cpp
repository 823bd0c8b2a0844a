#include "evrenfile.h"

const char* evrenfile::summary()
{
    return fmtsummary("Rename(%s)", txt1.text());
}

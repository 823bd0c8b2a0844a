#include "evmkdir.h"

const char* evmkdir::summary()
{
    return fmtsummary("mkdir(%s)", txt.text());
}

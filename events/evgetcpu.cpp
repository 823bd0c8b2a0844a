#include "evgetcpu.h"

const char* evgetcpu::summary()
{
    return fmtsummary("%s = GetCPU()", txt.text());
}

/*
 * Shows the event as an assignment to its variable and creates its edit page.
 */
#include "evgetcpu.h"

const char* evgetcpu::summary()
{
    return fmtsummary("%s = GetCPU()", txt.text());
}

// The edit page.
#include "evpage.h"

evpage* evgetcpupage()
{
    return new (std::nothrow) ev1sspage("DLGEVVAR", 1);
}

// The program's non-throwing array allocations, refused when a test says so.
// Linked into a test program only when the test names one of the switches.
#include "failnew.h"

#include <stdlib.h>
#include <new>

int failnextarray = 0;
size_t failarraysof = 0;

void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    if (failnextarray) {
        failnextarray = 0;
        return nullptr;
    }
    if (failarraysof && n == failarraysof)
        return nullptr;
    return malloc(n ? n : 1);
}

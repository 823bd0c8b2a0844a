// Memory that runs out on the test's word: the next array taken without
// exceptions (the program's own new (std::nothrow) T[n]) is refused.
#include "nomem.h"

#include <stdlib.h>
#include <new>

int failnextarray = 0;

void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    if (failnextarray) {
        failnextarray = 0;
        return nullptr;
    }
    return malloc(n ? n : 1);
}

// Running short of memory on demand: while armed with a size, every
// non-throwing array allocation of exactly that many bytes fails, as it would
// when the heap is exhausted. The program's texts are allocated this way.
#include <stdlib.h>
#include <new>

namespace {

size_t failing = 0;

}

void failnew(size_t n)
{
    failing = n;
}

void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    if (failing && n == failing)
        return nullptr;
    return malloc(n ? n : 1);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    free(p);
}

// Freed memory of the control tests is overwritten before it goes back, so
// that a read through a dangling pointer sees nonsense (0xFE bytes: set
// flags, wild pointers) instead of the values it held: a use after free then
// fails its test instead of passing by luck.
#include <malloc.h>
#include <stdlib.h>
#include <string.h>
#include <new>

namespace {

void* take(size_t n)
{
    return malloc(n ? n : 1);
}

void give(void* p)
{
    if (!p)
        return;
    memset(p, 0xFE, _msize(p));
    // Without this the compiler drops the fill as a store nobody reads.
    __asm__ __volatile__("" : : "r"(p) : "memory");
    free(p);
}

}

void* operator new(size_t n)
{
    if (void* p = take(n))
        return p;
    throw std::bad_alloc();
}

void* operator new[](size_t n)
{
    return operator new(n);
}

void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    return take(n);
}

void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    return take(n);
}

void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, size_t) noexcept { give(p); }
void operator delete[](void* p, size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }

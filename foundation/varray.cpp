/*
 * Keeps count elements of one size in either the owner's buffer or a heap block, with onheap
 * saying which of the two is current. Insertions go through opengap, which asks targetsize for
 * spare room and resize for the storage; removals use the same pair to shrink. A heap block can
 * outlive a return to the initial buffer and serve again later.
 */
#include "varray.h"
#include "check.h"

#include <limits.h>
#include <new>
#include <string.h>

static const char module[] = "VARRAY";

varray::varray(void* init, int initialcap, int grow, int elementsize)
    : initial((char*)init), size(elementsize > 0 ? elementsize : 1),
      initcap(init && initialcap > 0 ? initialcap : 0), growth(grow)
{
}

varray::~varray()
{
    delete[] heap;
}

void* varray::at(int i) const
{
    if (i < 0 || i >= capacity()) {
        check(module, 59, 0);
        return 0;
    }
    return (char*)data() + (size_t)i * size;
}

int varray::targetsize() const
{
    // The product is formed in long long so that a big count cannot overflow it. A growth of 50
    // with 10 elements gives 150 x 10 / 100 = 15.
    long long t = (long long)(growth + 100) * cnt / 100;
    return t > INT_MAX ? INT_MAX : t < 0 ? 0 : (int)t;
}

// Replace the heap block by one of exactly a elements holding the first
// count elements of the current storage; 0 (nothing changed) without memory.
int varray::moveheap(int a)
{
    char* block = new (std::nothrow) char[(size_t)a * size];
    if (!block)
        return 0;
    memcpy(block, data(), (size_t)cnt * size);
    delete[] heap;
    heap = block;
    heapcap = a;
    onheap = 1;
    return 1;
}

int varray::resize(int a)
{
    if (cnt >= a || a == capacity())
        return 1;
    if (a > capacity()) {
        if (onheap)
            return moveheap(a);
        // Leaving the initial buffer: a heap block kept from an earlier
        // shrink is reused when it has exactly a elements, or when a smaller
        // one cannot be had.
        if (heapcap != a && !moveheap(a) && heapcap < a)
            return 0;
        // moveheap copies the elements and sets onheap itself, so a 0 here means the kept block is
        // used and still needs them.
        if (!onheap) {
            memcpy(heap, initial, (size_t)cnt * size);
            onheap = 1;
        }
        return 1;
    }
    if (!onheap)
        return 1;
    // The heap block stays allocated with its heapcap, ready for the next growth.
    if (initcap >= a) {
        memcpy(initial, heap, (size_t)cnt * size);
        onheap = 0;
        return 1;
    }
    moveheap(a);    // a failed shrink keeps the larger block
    return 1;
}

int varray::opengap(int i, int n)
{
    if (n == 0)
        return 1;
    if (i < 0 || i > cnt || n < 0 || n > INT_MAX - cnt)
        return 0;
    // The larger of need and target wins: 10 elements, growth 50 and n = 8 ask for 18, not 15.
    if (cnt + n > capacity()) {
        int t = targetsize();
        if (!resize(cnt + n > t ? cnt + n : t))
            return 0;
    }
    if (i < cnt)
        memmove(at(i + n), at(i), (size_t)(cnt - i) * size);
    cnt += n;
    return 1;
}

int varray::insertat(int i, const void* element)
{
    if (!opengap(i, 1))
        return 0;
    memcpy(at(i), element, size);
    return 1;
}

void varray::removeat(int i)
{
    if (i < 0 || i >= cnt)
        return;
    if (i < cnt - 1)
        memmove(at(i), at(i + 1), (size_t)(cnt - i - 1) * size);
    cnt--;
    // With a growth of 0 the target equals cnt, and resize then leaves the storage alone.
    int t = targetsize();
    if (t < capacity())
        resize(t);
}

int varray::assign(const void* buffer, int n)
{
    if (n < 0 || (n > 0 && !buffer))
        return 0;
    // With cnt at 0, resize neither copies the old elements nor refuses a smaller size; a failure
    // restores the count.
    int old = cnt;
    cnt = 0;
    if (!resize(n)) {
        cnt = old;
        return 0;
    }
    cnt = n;
    if (n)
        memmove(data(), buffer, (size_t)n * size);
    return 1;
}

void varray::clear(int freeheap)
{
    cnt = 0;
    if (freeheap) {
        delete[] heap;
        heap = 0;
        heapcap = 0;
        onheap = 0;
    }
}

void* varray::detach()
{
    void* block = heap;
    // Elements in the initial buffer stay there and keep their count; the caller then gets the
    // spare block or null.
    if (onheap)
        cnt = 0;
    heap = 0;
    heapcap = 0;
    onheap = 0;
    return block;
}

void varray::adopt(void* block, int n)
{
    delete[] heap;
    heap = (char*)block;
    heapcap = cnt = block && n > 0 ? n : 0;
    onheap = heap != 0;
}

/*
 * Measures a span on the 32-bit tick counter and pumps messages until it has passed.
 */
#include "timer.h"
#include "msgloop.h"

static DWORD tickcount()
{
    return GetTickCount();
}

timer::clockfn timer::clock = tickcount;

void timer::start(DWORD ms)
{
    begin = clock();
    duration = ms;
}

int timer::expiredat(DWORD now) const
{
    // The sum may wrap: begin 0xFFFFFFF0 plus 0x20 ends at 0x10. Then 5 is still running and 0x11
    // has expired. Without a wrap, 100 plus 50 expires at 151, or when the counter has passed
    // zero.
    DWORD end = begin + duration;
    if (end >= begin)
        return now > end || now < begin;
    if (now <= end)
        return 0;
    return now < begin;
}

int timer::expired() const
{
    return expiredat(clock());
}

int timer::wait()
{
    while (!expired())
        apploop.pump(1);
    return 1;
}

int timer::sleep(DWORD ms)
{
    start(ms);
    return wait();
}

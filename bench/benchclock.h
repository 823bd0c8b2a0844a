// The benchmarks' clock: seconds since some fixed moment, from the
// performance counter.
#pragma once

#include <windows.h>

inline double seconds()
{
    static LARGE_INTEGER f;
    if (!f.QuadPart)
        QueryPerformanceFrequency(&f);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)f.QuadPart;
}

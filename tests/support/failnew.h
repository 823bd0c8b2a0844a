// Memory that runs out on the test's word, for the program's own arrays taken
// without exceptions (new (std::nothrow) T[n], as its texts are made).
#pragma once

#include <stddef.h>

// Nonzero: the next such array is refused, and this is cleared.
extern int failnextarray;
// Nonzero: every such array of exactly this many bytes is refused, until it
// is set to 0 again.
extern size_t failarraysof;

// Counts read from a project file are checked against the bytes that remain,
// so a damaged count fails the read before anything is allocated.
#pragma once

#include "bstrm.h"

// A 4-byte list count (also in short-integer files); fails when it is negative
// or when count items of at least minbytes each cannot fit in what remains.
int readcount(ibstrm* s, int* count, int minbytes);

// The same for a count stored as an int (2 bytes in short-integer files).
int readintcount(ibstrm* s, int* count, int minbytes);

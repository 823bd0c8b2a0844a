// "install.exe" carries the project, and the project records the size of
// "install.exe": a pass that changed the locations makes a loader of another
// length, whose own location then changes, and the make needs a further pass
// only to record it. Before such a pass saves the project, the size the
// loader will have is found in memory (the project's bytes compressed as the
// library compresses them), so that the pass confirms what it records. Where
// the project that records a size compresses a few bytes shorter than that
// size needs, the last pass's "install.exe" (about to be replaced) is given
// the size first, and the assembly keeps the old length as it always does
// for a slightly shorter new loader.
#pragma once

#include "bstl.h"

// Sets the loader's recorded size to the length "install.exe" will have
// when it is assembled from the project as it is now (the pieces that are
// reused as they are). In a stream on a hard disk the files after the
// loader move with its length: their offsets are recorded where they will
// be, and the pass's writer must then write every file again (as it would
// have to anyway), not take one for written where its bytes are not. Not
// for a stream on diskettes, where the length moves the cuts between
// diskettes. 2 when files moved, 1 when the recorded size is now the one the
// assembly gives; 0 when it was left alone (the make's further pass records
// it as before).
int settleloadersize(bstl* style);

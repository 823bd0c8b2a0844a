// "install.exe" carries the project, and the project records the size of
// "install.exe": a pass that changed the locations makes a loader of another
// length, whose own location then changes, and the make needs a further pass
// only to record it. Before such a pass saves the project, the size the
// loader will have is found in memory (the project's bytes compressed as the
// library compresses them), so that the pass confirms what it records.
#pragma once

#include "bstl.h"

// Sets the loader's recorded size to the length "install.exe" will have
// when it is assembled from the project as it is now (the pieces that are
// reused as they are). Only the loader's own size is recorded, so only the
// per-file layouts gain: in a stream every file after the loader moves with
// its length and is written again at its new place by the writer. 1 when
// the recorded size is now the one the assembly gives; 0 when it was left
// alone (the make's further pass records it as before).
int settleloadersize(bstl* style);

// The progress dialog as every build command opens it: cancel flag cleared
// and watched, gauge green, the frame disabled, the dialog on the owner
// stack and in the message loop. Nested uses share the one dialog.
#pragma once

class progressuse {
public:
    progressuse();
    ~progressuse();
    progressuse(const progressuse&) = delete;
    progressuse& operator=(const progressuse&) = delete;
    int opened = 0;
};

// Whether the progress lines may change now: at most every 50 ms, the first
// time always. Redrawing them for each of thousands of small files would cost
// more than the files, and no eye follows names that fast.
int progressdue();
// The gauge at n percent: drawn at once at most every 50 ms and at 100, else
// drawn by the next message pump (a gauge drawn for each of thousands of
// files costs more than the files).
void progresspercent(int n);

// The build's cancel flag (the program's, or one of the build's own).
int* buildcancel();
int cancelled();

// Internal checks: a failed assumption is reported and the program goes on.
#pragma once

// Report "Check failed at line %d in file %s" when cond is 0.
void check(const char* file, int line, int cond);

// Format a report and show it in a message box, or append it to the log file
// when one is set. Bounded to 512 bytes.
void checkfail(const char* format, ...);

// Remember the log path (the caller keeps the text alive); null switches back
// to message boxes.
void setchecklog(const char* path);

// The path set with setchecklog, or null.
const char* checklog();

/*
 * Reports failed assumptions and lets the caller go on: the message is formatted into a fixed
 * buffer, then shown in a box or, once a path is set, appended to the log.
 */
#include "check.h"

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>

static const char* logpath = 0;

void check(const char* file, int line, int cond)
{
    if (!cond)
        checkfail("Check failed at line %d in file %s", line, file);
}

void checkfail(const char* format, ...)
{
    char text[512];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (!logpath) {
        MessageBoxA(0, text, 0, MB_ICONERROR);
        return;
    }
    FILE* f = fopen(logpath, "a+t");
    if (!f)
        return;
    fprintf(f, "%s\n", text);
    fclose(f);
}

void setchecklog(const char* path)
{
    logpath = path;
}

const char* checklog()
{
    return logpath;
}

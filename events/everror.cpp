/*
 * Formats an error on the stack and passes it to the current reporter, a message box by default. A
 * reporter that keeps the text must copy it.
 */
#include "everror.h"

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>

static void showbox(const char* text)
{
    MessageBoxA(0, text, "Error", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

static evreporter reporter = showbox;

evreporter setevreporter(evreporter r)
{
    evreporter old = reporter;
    reporter = r ? r : showbox;
    return old;
}

void everror(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    text[sizeof text - 1] = 0;
    reporter(text);
}

// How the platform's small programs report a failure: to the standard error
// when they were started with one (a console, a pipe or a file), else in a
// message box with the caption given.
#pragma once

#include <windows.h>

#include <string.h>

inline void errout(const char* text, const char* caption)
{
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD type = err && err != INVALID_HANDLE_VALUE ? GetFileType(err) : FILE_TYPE_UNKNOWN;
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) {
        DWORD n;
        WriteFile(err, text, (DWORD)strlen(text), &n, 0);
        WriteFile(err, "\r\n", 2, &n, 0);
    } else {
        MessageBoxA(0, text, caption, MB_OK | MB_ICONSTOP);
    }
}

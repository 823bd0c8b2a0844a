// Process-token helpers. A token handle is INVALID_HANDLE_VALUE when none is open.
#pragma once

#include <windows.h>

int opentoken(HANDLE* token, DWORD access);            // the current process's token
int closetoken(HANDLE* token);
int setprivilege(HANDLE* token, const char* privilege, int enable);
int isadmintoken(HANDLE* token);                        // 1 when in the built-in Administrators

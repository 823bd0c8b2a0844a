/*
 * Opens, adjusts and examines the access token of the current process. opentoken comes first, with
 * the access rights the later call needs; setprivilege or isadmintoken then use the handle, and
 * closetoken releases it. INVALID_HANDLE_VALUE marks a token that is not open.
 */
#include "token.h"

int opentoken(HANDLE* token, DWORD access)
{
    HANDLE h = 0;
    if (!OpenProcessToken(GetCurrentProcess(), access, &h)) {
        *token = INVALID_HANDLE_VALUE;
        return 0;
    }
    *token = h;
    return 1;
}

int closetoken(HANDLE* token)
{
    // Resetting the handle afterwards makes a second close, or one after a failed opentoken, do
    // nothing.
    if (*token != INVALID_HANDLE_VALUE)
        CloseHandle(*token);
    *token = INVALID_HANDLE_VALUE;
    return 1;
}

int setprivilege(HANDLE* token, const char* privilege, int enable)
{
    TOKEN_PRIVILEGES tp;
    ZeroMemory(&tp, sizeof tp);
    if (!LookupPrivilegeValueA("", privilege, &tp.Privileges[0].Luid))
        return 0;
    tp.PrivilegeCount = 1;
    tp.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    return AdjustTokenPrivileges(*token, FALSE, &tp, sizeof tp, 0, 0) != 0;
}

int isadmintoken(HANDLE* token)
{
    // TOKEN_GROUPS holds pointers: keep the buffer aligned for them.
    alignas(8) unsigned char buf[1024];
    DWORD n = 0;
    if (!GetTokenInformation(*token, TokenGroups, buf, sizeof buf, &n))
        return 0;
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID admins = 0;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS,
                                  0, 0, 0, 0, 0, 0, &admins))
        return 0;
    const TOKEN_GROUPS* g = (const TOKEN_GROUPS*)buf;
    int found = 0;
    // Membership is decided by comparing each group with the built-in Administrators SID, stopping
    // at the first match.
    for (DWORD i = 0; i < g->GroupCount && !found; i++)
        found = EqualSid(g->Groups[i].Sid, admins) != 0;
    FreeSid(admins);
    return found;
}

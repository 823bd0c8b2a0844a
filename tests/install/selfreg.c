/* A tiny self-registering server: registering and unregistering leave a
   file beside the module that names what was called. Without SERVER it
   exports nothing. */
#include <windows.h>
#include <string.h>

static void mark(HMODULE m, const char* what)
{
    char path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameA(m, path, MAX_PATH);
    if (!n || n >= MAX_PATH)
        return;
    strcat(path, ".called");
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD done;
    WriteFile(h, what, (DWORD)strlen(what), &done, 0);
    CloseHandle(h);
}

static HMODULE self;

BOOL WINAPI DllMain(HINSTANCE h, DWORD reason, LPVOID r)
{
    (void)r;
    if (reason == DLL_PROCESS_ATTACH)
        self = h;
    return TRUE;
}

/* A copy whose name holds "fail" answers E_FAIL, as a server that could not
   write its keys does. */
static HRESULT answer(void)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    return n && n < MAX_PATH && strstr(path, "fail") ? E_FAIL : S_OK;
}

#ifdef SERVER
__declspec(dllexport) HRESULT WINAPI DllRegisterServer(void)
{
    mark(self, "register");
    return answer();
}

__declspec(dllexport) HRESULT WINAPI DllUnregisterServer(void)
{
    mark(self, "unregister");
    return answer();
}
#endif

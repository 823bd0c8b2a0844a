/*
 * Stores a Wine setting for the running executable under the current user's registry key, and
 * returns quietly when its path or the key can't be had.
 */
#include "unmanage.h"

#include <windows.h>

#include <string>
#include <string.h>

namespace wt {

void unmanage()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(0, path, sizeof path);
    // A length equal to the buffer's means the path was cut.
    if (!n || n >= sizeof path)
        return;
    const char* name = strrchr(path, '\\');
    name = name ? name + 1 : path;
    std::string key = std::string("Software\\Wine\\AppDefaults\\") + name + "\\X11 Driver";
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, 0, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, 0,
            &k, 0) != ERROR_SUCCESS)
        return;
    char v[8] = "";
    DWORD size = sizeof v, type = 0;
    if (RegQueryValueExA(k, "Managed", 0, &type, (BYTE*)v, &size) != ERROR_SUCCESS || strcmp(v, "N"))
        RegSetValueExA(k, "Managed", 0, REG_SZ, (const BYTE*)"N", 2);
    RegCloseKey(k);
}

}

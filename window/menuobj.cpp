/*
 * Enables, greys and deletes the items of a menu handle, which stays the caller's to destroy.
 */
#include "menuobj.h"

void menuobj::enable(int id, int on)
{
    EnableMenuItem(menu, (UINT)id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void menuobj::enablepos(int pos, int on)
{
    EnableMenuItem(menu, (UINT)pos, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void menuobj::enableall(int on)
{
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; i++)
        enablepos(i, on);
}

void menuobj::clear()
{
    int n = GetMenuItemCount(menu);
    // Position 0 each time, because the remaining items move up after a deletion.
    for (int i = 0; i < n; i++)
        DeleteMenu(menu, 0, MF_BYPOSITION);
}

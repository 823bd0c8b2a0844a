/*
 * Keeps a list of paths in the settings file and shows it at the end of the frame's first menu.
 * Memory holds only the count; a path is read from the file when its menu line is built or its
 * command id is looked up. init comes first, since it sets the file, the menu and the capacity.
 */
#include "mrulist.h"
#include "inifile.h"

#include <stdio.h>

static const char section[] = "MRU Files";

mrulist apprecent;

void mrulist::init(HWND frame, const abspath& path, int cap, int first)
{
    menu = GetSubMenu(GetMenu(frame), 0);
    count = 0;
    firstid = first;
    capacity = cap;
    fixed = menu ? GetMenuItemCount(menu) : 0;
    settings.set(path.get());
    count = readcount();
    rebuild();
}

// A count beyond the capacity would list entries no command id can reach.
int mrulist::readcount()
{
    int n = inireadint(settings, section, "nofs", 0);
    if (n < 0)
        n = 0;
    if (n > capacity)
        n = capacity;
    return n;
}

void mrulist::writecount()
{
    iniwriteint(settings, section, "nofs", count);
}

int mrulist::get(int index, varpath* out)
{
    char buf[maxpath] = "";
    inireadstrn(settings, section, index, buf, "", sizeof buf);
    return out->set(buf);
}

void mrulist::put(int index, const abspath& path)
{
    iniwritestrn(settings, section, index, path.get());
}

void mrulist::rebuild()
{
    if (!menu)
        return;
    // Each delete moves the next item up to the same position. The extra round is for the
    // separator, and deletes past the end merely fail.
    for (int i = 0; i < capacity + 1; i++)
        DeleteMenu(menu, (UINT)fixed, MF_BYPOSITION);
    if (!count)
        return;
    AppendMenuA(menu, MF_SEPARATOR, 0, 0);
    for (int i = 0; i < count; i++) {
        stcpath p;
        get(i, &p);
        char text[maxpath + 16];
        snprintf(text, sizeof text, "&%d %s", i + 1, p.get());
        AppendMenuA(menu, MF_STRING, (UINT_PTR)(firstid + i), text);
    }
}

void mrulist::add(const abspath& path)
{
    int found = -1;
    for (int i = 0; i < count && found < 0; i++) {
        stcpath p;
        if (get(i, &p) && p.equals(path))
            found = i;
    }
    int last;
    if (found >= 0) {
        last = found;
    } else {
        if (count < capacity)
            count++;
        last = count - 1;
        writecount();
    }
    // Works from the back so that no entry is overwritten before it is copied: with the path found
    // at 2, entry 1 goes to 2 and 0 to 1, and those past 2 stay.
    for (int j = last; j > 0; j--) {
        stcpath p;
        get(j - 1, &p);
        put(j, p);
    }
    put(0, path);
    rebuild();
}

int mrulist::lookup(int id, varpath* out)
{
    int i = id - firstid;
    if (i < 0 || i >= count)
        return 0;
    return get(i, out);
}

// Drives and free space.
#include "installr.h"
#include "instsys.h"

#include <windows.h>
#include <stdio.h>

static int driveroot(const char* path, stcpath* root)
{
    return conpath(path).root(root, 1);
}

int installr::freespace(const char* path, unsigned long* out)
{
    stcpath root;
    ULARGE_INTEGER avail, total, all;
    // What this user may still write: the quota counts, not only the disk.
    if (!driveroot(path, &root) || !GetDiskFreeSpaceExA(root.get(), &avail, &total, &all))
        return 0;
    unsigned long long units = avail.QuadPart / 128 / 80;
    *out = units > 0xFFFFFFFFull ? 0xFFFFFFFFul : (unsigned long)units;
    return 1;
}

// Returns 0 for enough space, 1 for too little, 2 when it cannot be found out. needed is in the 10
// K units of freespace, hence the times 10 in the message.
int installr::checkspace(const char* path, unsigned long needed)
{
    unsigned long have = 0;
    if (!freespace(path, &have)) {
        stcpath root;
        driveroot(path, &root);
        report("Unable to get the free space of drive %s", root.get());
        return 2;
    }
    if (have >= needed)
        return 0;
    report("%lu K free space required but you only have %lu K", needed * 10, have * 10);
    return 1;
}

int drivekind(const char* path)
{
    stcpath root;
    if (!driveroot(path, &root))
        return -1;
    switch (GetDriveTypeA(root.get())) {
    case DRIVE_REMOVABLE: return 0;
    case DRIVE_FIXED: return 1;
    case DRIVE_REMOTE: return 2;
    case DRIVE_CDROM: return 3;
    }
    return -1;
}

// Letters are tried from A up, so the lowest CD-ROM letter wins.
int firstcdrom()
{
    for (int i = 0; i < 26; i++) {
        char root[4] = { (char)('A' + i), ':', '\\', 0 };
        if (GetDriveTypeA(root) == DRIVE_CDROM)
            return i;
    }
    return -1;
}

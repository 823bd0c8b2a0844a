// The path operations on file time stamps.
#include "fpath.h"
#include "filetime.h"

namespace {

// Answers INVALID_HANDLE_VALUE also for a path that does not fit in maxpath; any other handle is
// the caller's to close.
HANDLE openfile(const abspath& p, DWORD access)
{
    char t[maxpath];
    if (!copybounded(t, sizeof t, p.get()))
        return INVALID_HANDLE_VALUE;
    // OPEN_EXISTING keeps a mere look at the time from creating a missing file.
    return CreateFileA(t, access, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, 0);
}

}

int abspath::getftime(filetime* t) const
{
    HANDLE h = openfile(*this, GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int ok = t->fromhandle(h);
    CloseHandle(h);
    return ok;
}

int abspath::setftime(const filetime& t) const
{
    HANDLE h = openfile(*this, GENERIC_WRITE);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int ok = t.tohandle(h);
    CloseHandle(h);
    return ok;
}

int abspath::compareftime(const abspath& other) const
{
    // A missing file counts as the oldest possible time, the empty stamp.
    filetime a, b;
    // A file that is there but whose stamp cannot be read answers 2 instead of counting as the
    // oldest.
    if (exists() && !getftime(&a))
        return 2;
    if (other.exists() && !other.getftime(&b))
        return 2;
    return a.compare(b);
}

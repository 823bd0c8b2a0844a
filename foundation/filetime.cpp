/*
 * Moves a local-time stamp between the clock, file handles and binary streams, and orders stamps.
 * Handles carry UTC, so fromhandle and tohandle convert in opposite directions. The day of week is
 * zeroed whenever the system fills the fields.
 */
#include "filetime.h"

#include <string.h>

filetime::filetime()
{
    SYSTEMTIME* t = this;
    // Only the SYSTEMTIME base is cleared; a memset over the whole object would wipe its virtual
    // table pointer.
    memset(t, 0, sizeof(SYSTEMTIME));
    wMonth = 1;
    wDay = 1;
}

void filetime::now()
{
    GetLocalTime(this);
    wDayOfWeek = 0;
}

static int order(int a, int b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

int filetime::compare(const filetime& o) const
{
    int r;
    // Fields run from year down to millisecond, and the first nonzero order ends the chain and is
    // the answer.
    if ((r = order(wYear, o.wYear)) || (r = order(wMonth, o.wMonth)) ||
        (r = order(wDay, o.wDay)) || (r = order(wHour, o.wHour)) ||
        (r = order(wMinute, o.wMinute)) || (r = order(wSecond, o.wSecond)) ||
        (r = order(wMilliseconds, o.wMilliseconds)))
        return r;
    return 0;
}

int filetime::fromhandle(HANDLE file)
{
    FILETIME utc, local;
    SYSTEMTIME st;
    if (!GetFileTime(file, 0, 0, &utc) || !FileTimeToLocalFileTime(&utc, &local) ||
        !FileTimeToSystemTime(&local, &st))
        return 0;
    st.wDayOfWeek = 0;
    *static_cast<SYSTEMTIME*>(this) = st;
    return 1;
}

int filetime::tohandle(HANDLE file) const
{
    FILETIME local, utc;
    if (!SystemTimeToFileTime(this, &local) || !LocalFileTimeToFileTime(&local, &utc))
        return 0;
    return SetFileTime(file, &utc, &utc, &utc) != 0;
}

int filetime::isempty() const
{
    return compare(filetime()) == 0;
}

int filetime::read(ibstrm* s)
{
    // All six values are read before any is stored, so a short stream leaves the stamp unchanged.
    int v[6];
    for (int i = 0; i < 6; i++)
        if (!s->readint(&v[i]))
            return 0;
    // Milliseconds are not stored: they stay what they were.
    wYear = (WORD)v[0];
    wMonth = (WORD)v[1];
    wDay = (WORD)v[2];
    wHour = (WORD)v[3];
    wMinute = (WORD)v[4];
    wSecond = (WORD)v[5];
    return 1;
}

int filetime::write(obstrm* s)
{
    return s->writeint(wYear) && s->writeint(wMonth) && s->writeint(wDay) &&
           s->writeint(wHour) && s->writeint(wMinute) && s->writeint(wSecond);
}

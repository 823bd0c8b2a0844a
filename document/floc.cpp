/*
 * Keeps where a file lies in the package and counts the changes to that. The setters compare first
 * and pass a real change through changed(), which raises the document's locchanges. Until setvalid
 * is called, even an equal value counts as a change. The two sizes live in the file record behind
 * ref, so ref must point at one before they are set.
 */
#include "floc.h"
#include "porttype.h"
#include "doclist.h"
#include "zqdoc.h"


strmsrc** floc::fieldtable()
{
    static strmsrci a, b, d, f;
    static strmsrcc c;
    static strmsrcd e;
    static strmsrct g;
    static strmsrc* table[] = { &a, &b, &c, &d, &e, &f, &g, 0 };
    a.bind(firstdisk);
    b.bind(diskcount);
    c.bind(ref);
    d.bind(valid);
    e.bind(offset);
    f.bind(storedcompressed);
    g.bind(sourcetime);
    return table;
}

static int changed()
{
    thedoc.current.locchanges++;
    return 1;
}

template<class T> static int setfield(const floc* l, T& field, T v)
{
    if (l->valid && field == v)
        return 0;
    field = v;
    return changed();
}

int floc::setstartdisk(int n)
{
    return setfield(this, firstdisk, n);
}

int floc::setdiskcount(int n)
{
    return setfield(this, diskcount, n);
}

int floc::setoffset(uint32_t n)
{
    return setfield(this, offset, n);
}

int floc::setorigsize(uint32_t n)
{
    // The size belongs to the record, so other references to the same file see the new value too.
    if (valid && ref.file->osize == n)
        return 0;
    ref.file->osize = n;
    return changed();
}

int floc::setcompsize(uint32_t n)
{
    if (valid && ref.file->csize == n)
        return 0;
    ref.file->csize = n;
    return changed();
}

static int sametime(const filetime& a, const filetime& b)
{
    return a.compare(b) == 0;
}

int floc::setstamp(const flstamp& s)
{
    // Flag and time are compared together: a difference in either stores both but counts one
    // change.
    if (valid && storedcompressed == s.compressed && sametime(sourcetime, s.time))
        return 0;
    storedcompressed = s.compressed;
    sourcetime = s.time;
    return changed();
}

int floc::setvalid()
{
    if (valid)
        return 0;
    valid = 1;
    return changed();
}

// Four ints, the file index and the 32-bit offset, six time ints (short form).
enum { minfloc = 3 * 2 + 4 + 4 + 6 * 2 };

int fllist::read(ibstrm* s)
{
    return readlist(s, *this, minfloc);
}

int fllist::write(obstrm* s)
{
    return writelist(s, *this);
}

/*
 * Describes the stored fields of an install-file record through a table and compares records by
 * path and compression.
 */
#include "distf.h"
#include "porttype.h"
#include "doclist.h"

strmsrc** distf::fieldtable()
{
    static strmsrci a, c, p;
    static strmsrcd o, z;
    static strmsrcp l, n;
    static strmsrc* table[] = { &a, &c, &p, &o, &z, &l, &n, 0 };
    // The descriptors are static and shared, so a table serves one object until the next call
    // rebinds them.
    a.bind(aux);
    c.bind(compressed);
    p.bind(precompressed);
    o.bind(osize);
    z.bind(csize);
    l.bind(local);
    n.bind(archive);
    return table;
}

int distf::equals(const distf& other) const
{
    return compressed == other.compressed && local.equals(other.local)
        && archive.equals(other.archive);
}

// The smallest stored record: three ints, two 32-bit values, two empty strings.
enum { mindistf = 3 * 2 + 2 * 4 + 2 };

int dflist::read(ibstrm* s)
{
    return readlist(s, *this, mindistf);
}

int dflist::write(obstrm* s)
{
    return writelist(s, *this);
}

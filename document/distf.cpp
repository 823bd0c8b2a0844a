#include "distf.h"
#include "porttype.h"
#include "rdcount.h"

#include <new>
#include <string.h>

strmsrc** distf::fieldtable()
{
    static strmsrci a, c, p;
    static strmsrcd o, z;
    static strmsrcp l, n;
    static strmsrc* table[] = { &a, &c, &p, &o, &z, &l, &n, 0 };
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
    return compressed == other.compressed
        && _stricmp(local.get(), other.local.get()) == 0
        && _stricmp(archive.get(), other.archive.get()) == 0;
}

// The smallest stored record: three ints, two 32-bit values, two empty strings.
enum { mindistf = 3 * 2 + 2 * 4 + 2 };

int dflist::read(ibstrm* s)
{
    clear();
    int n;
    if (!readcount(s, &n, mindistf))
        return 0;
    dfnode* prev = nullptr;
    for (int i = 0; i < n; i++) {
        dfnode* d = new (std::nothrow) dfnode;
        if (!d)
            return 0;
        if (!d->read(s)) {
            delete d;
            return 0;
        }
        insertafter(prev, d);
        prev = d;
    }
    return 1;
}

int dflist::write(obstrm* s)
{
    if (!s->write4((uint32_t)count()))
        return 0;
    for (dfnode* d = first(); d; d = next(d))
        if (!d->write(s))
            return 0;
    return 1;
}

/*
 * Finds an id by linear scan; -1 or a null table matches nothing.
 */
#include "xlator.h"
#include "check.h"

int xlator::map(int id) const
{
    for (const xlpair* p = table; p && p->from != -1; p++)
        if (p->from == id)
            return p->to;
    check("XLATOR", 20, 0);
    return -1;
}

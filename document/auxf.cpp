/*
 * Turns each auxiliary file entry into an install-file record that is marked aux and named by the
 * entry's source and target paths. A rebuild makes new records and lists them in files; getfiles
 * then hands out references to that list, so a call without rebuild gives the same records again.
 */
#include "auxf.h"
#include "porttype.h"
#include "doclist.h"

#include <new>

int auxf::assign(const auxf& o)
{
    compress = o.compress;
    target = o.target;
    source = o.source;
    return 1;
}

strmsrc** auxf::fieldtable()
{
    static strmsrcp s, t;
    static strmsrci c;
    static strmsrc* table[] = { &s, &t, &c, 0 };
    s.bind(source);
    t.bind(target);
    c.bind(compress);
    return table;
}

int aflist::getfiles(iflist* out, int rebuild)
{
    if (rebuild) {
        files.clear();
        ifnode* tail = nullptr;
        for (afnode* a = first(); a; a = next(a)) {
            ifnode* ref;
            dfnode* rec;
            if (!newifnode(&ref, &rec))
                return 0;
            rec->aux = 1;
            rec->compressed = a->compress;
            rec->precompressed = 0;
            // Neither object is in files yet, so both must be freed here; entries added earlier
            // stay listed.
            if (!rec->local.set(a->source.get()) || !rec->archive.set(a->target.get())) {
                delete rec;
                delete ref;
                return 0;
            }
            files.insertafter(tail, ref);
            tail = ref;
        }
    }
    return out->copyrefs(files);
}

// Two empty paths and an int.
enum { minauxf = 2 + 2 };

int aflist::read(ibstrm* s)
{
    return files.read(s) && readlist(s, *this, minauxf);
}

int aflist::write(obstrm* s)
{
    return files.write(s) && writelist(s, *this);
}

int aflist::copy(const aflist& other)
{
    files.clear();
    return copylist(*this, other);
}

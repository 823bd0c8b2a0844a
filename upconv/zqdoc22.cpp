/*
 * Reads an old project file from front to back into the lists and fields of a zqdoc22.
 * zqdoc22::read drives it: an oldin wraps the stream and knows the bytes left, readlist makes the
 * records of a list, and the readrecord overload for their class fills them. The first failure
 * travels up as readbad or readnomem and ends the read with valid still 0. Nothing seeks once the
 * file is open, so the calls must follow the file's order, and an index into a list stored later
 * is checked only when that list is there.
 */
#include "zqdoc22.h"
#include "fstrm.h"

#include <new>
#include <stdio.h>
#include <string.h>

int vdesc::text(int n, dstring* out) const
{
    // With three texts, 1 to 3 are accepted; for 0 or 4 out is left as it was.
    if (n < 1 || n > (int)texts.size())
        return 0;
    return out->set(texts[n - 1].text());
}

namespace {

enum { longlen = 255, maxsource = 259 };

// The old file through the FILE stream, with the bytes left always known:
// every length and count is weighed against them before anything is made
// for it, so a damaged file cannot ask for more memory than it is long.
class oldin {
public:
    int open(const char* p)
    {
        if (!f.open(conpath(p), "rb"))
            return 0;
        // left() rests on the size measured here. The stream must go back to the start, because
        // pos begins at 0.
        if (_fseeki64(f.file, 0, SEEK_END) != 0 || (size = _ftelli64(f.file)) < 0
            || _fseeki64(f.file, 0, SEEK_SET) != 0)
            return 0;
        return 1;
    }
    long long left() const { return size - pos; }
    int num(int* v)
    {
        int32_t d;
        // pos moves only when all 4 bytes were read, so it keeps in step with the stream.
        if (left() < 4 || !f.readlong(&d))
            return 0;
        pos += 4;
        *v = d;
        return 1;
    }
    int raw(int* v, int n)          // n ints in a row, stored as raw bytes
    {
        for (int i = 0; i < n; i++)
            if (!num(&v[i]))
                return 0;
        return 1;
    }
    int skip(int n)
    {
        char b[64];
        // The bytes are read into the small buffer and dropped, so n can be at most 64; read asks
        // for 16 and 48.
        if (n > (int)sizeof b || left() < n || f.read(b, n) != n)
            return 0;
        pos += n;
        return 1;
    }
    // A text; result 0 when it was read, else readbad or readnomem.
    int text(dstring* s, int limit = -1)
    {
        uint8_t b;
        if (left() < 1 || !f.readbyte(&b))
            return zqdoc22::readbad;
        pos++;
        long long n = b;
        // A first byte below 255 is the length itself; 255 says that a 4-byte length follows. A
        // text of 300 characters is stored as 255, then 300, then the characters, and one of
        // exactly 255 needs the long form too.
        if (b == longlen) {
            int d;
            if (!num(&d))
                return zqdoc22::readbad;
            n = d;
        }
        // The long length is signed and can come out negative. Because this test precedes the
        // allocation, a claimed length of 1000000 in a file of 2000 bytes ends as readbad with
        // nothing allocated.
        if (n < 0 || n > left())
            return zqdoc22::readbad;
        // An overlong path shares its result with a failed allocation, so the caller cannot tell
        // the two apart.
        if (limit >= 0 && n > limit)
            return zqdoc22::readnomem;      // a path that no path object holds
        char* block = new (std::nothrow) char[(size_t)n + 1];
        if (!block)
            return zqdoc22::readnomem;
        if (n && f.read(block, (int)n) != (int)n) {
            delete[] block;
            return zqdoc22::readbad;
        }
        pos += n;
        block[n] = 0;
        s->adopt(block);
        return zqdoc22::readok;
    }
    // A count of records of at least minsize bytes each.
    int count(int* n, int minsize)
    {
        // With 80 bytes left and records of at least 8 bytes, a count of 10 passes and 11 fails.
        // Dividing avoids the overflow that multiplying a huge count could bring.
        return num(n) && *n >= 0 && *n <= left() / minsize;
    }

    fstrm f;
    long long size = 0, pos = 0;
};

// Reads the texts in order; the first failure's result, else readok.
int texts(oldin& in, dstring* const* t, int n)
{
    for (int i = 0; i < n; i++) {
        int r = in.text(t[i]);
        if (r != zqdoc22::readok)
            return r;
    }
    return zqdoc22::readok;
}

int inrange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// The least bytes each record takes, for the counts' check.
enum { minfdesc = 8, minidesc = 9, minedesc = 8, minrdesc = 11, mintdesc = 34, minvdesc = 5,
       // A number takes 4 bytes and an empty text 1. So minadesc is 4 + 1 + 1 = 6, and mincdesc is
       // 8 numbers and 4 texts, 32 + 4 = 36. A field added to a record changes its minimum.
       minddesc = 1, mincdesc = 36, minadesc = 6 };

int readrecord(oldin& in, fdesc* r)
{
    // Values in the file that the record has no field for must still be read, or the next field
    // would start at the wrong byte; they go to kept and k.
    dstring kept;
    int k;
    if (!in.num(&r->kind) || !inrange(r->kind, 0, 3))
        return zqdoc22::readbad;
    int res = in.text(&r->condition);
    if (res)
        return res;
    switch (r->kind) {
    case fdesc::install: {
        int* v = r->ints;
        // The disk in v[0] cannot be checked yet, because the labels come later in the file;
        // zqdoc22::read does it.
        if (!in.raw(v, 9) || !inrange(v[1], 0, 2) || !inrange(v[2], 0, 1) || !inrange(v[3], 0, 1)
            || !inrange(v[4], 0, 1) || !inrange(v[7], 0, 4))
            return zqdoc22::readbad;
        if ((res = in.text(&r->source, maxsource)) != 0)
            return res;
        dstring* t[] = { &r->texts[0], &r->texts[1], &r->texts[2], &r->texts[3], &r->texts[4] };
        return texts(in, t, 5);
    }
    case fdesc::rename: {
        if (!in.num(&k))
            return zqdoc22::readbad;
        dstring* t[] = { &kept, &r->dir, &r->newdir, &r->name, &r->newname };
        return texts(in, t, 5);
    }
    case fdesc::remove: {
        dstring* t[] = { &r->dir, &r->name, &kept };
        return texts(in, t, 3);
    }
    default: {
        if (!in.num(&k) || !inrange(k, 0, 2))
            return zqdoc22::readbad;
        dstring* t[] = { &r->dir, &r->name, &kept };
        return texts(in, t, 3);
    }
    }
}

int readrecord(oldin& in, idesc* r)
{
    if (!in.num(&r->icon) || r->icon < 0)
        return zqdoc22::readbad;
    dstring* t[] = { &r->item, &r->group, &r->cmdline, &r->iconpath, &r->workdir };
    return texts(in, t, 5);
}

int readrecord(oldin& in, edesc* r)
{
    if (!in.num(&r->mode) || !inrange(r->mode, 0, 2))
        return zqdoc22::readbad;
    dstring* t[] = { &r->file, &r->section, &r->entry, &r->value };
    return texts(in, t, 4);
}

int readrecord(oldin& in, rdesc* r)
{
    if (!in.num(&r->root))
        return zqdoc22::readbad;
    dstring* t[] = { &r->key, &r->name };
    int res = texts(in, t, 2);
    if (res)
        return res;
    if (!in.num(&r->type))
        return zqdoc22::readbad;
    return in.text(&r->value);
}

int readrecord(oldin& in, tdesc* r)
{
    int v[7];
    if (!in.raw(v, 7) || !inrange(v[4], 0, 2))
        return zqdoc22::readbad;
    r->x = v[0];
    r->y = v[1];
    r->h = v[2];
    r->w = v[3];
    r->effect = v[4];
    r->bold = v[5];
    r->italic = v[6];
    dstring* t[] = { &r->text, &r->font };
    int res = texts(in, t, 2);
    if (res)
        return res;
    int c;
    if (!in.num(&c))
        return zqdoc22::readbad;
    // The cast keeps the bit pattern: a stored -1 becomes 0xFFFFFFFF.
    r->colour = (uint32_t)c;
    return zqdoc22::readok;
}

// The frame of each script type: its ints, then its texts.
void frameof(int type, int* ints, int* ntexts)
{
    static const struct { int type, ints, texts; } frames[] = {
        { 0, 0, 5 }, { 1, 2, 0 }, { 7, 0, 2 }, { 8, 1, 2 }, { 10, 0, 1 }, { 13, 1, 3 },
        { 14, 0, 1 }, { 15, 0, 1 }, { 16, 0, 1 }, { 17, 0, 2 }, { 18, 1, 4 }, { 19, 0, 6 },
        { 20, 1, 4 }, { 21, 0, 2 }, { 22, 0, 2 }, { 23, 1, 4 }, { 24, 0, 2 }, { 25, 0, 1 },
        { 26, 0, 1 }, { 27, 0, 1 }, { 28, 0, 1 }, { 29, 0, 2 }, { 30, 0, 1 }, { 31, 0, 3 },
        { 32, 1, 1 }, { 33, 3, 7 }, { 35, 1, 3 },
    };
    *ints = *ntexts = 0;
    // A type without a row keeps 0 and 0, so its record is read as a type and a condition alone,
    // and the next record is expected right after them.
    for (const auto& f : frames)
        if (f.type == type) {
            *ints = f.ints;
            *ntexts = f.texts;
        }
}

int readrecord(oldin& in, vdesc* r)
{
    if (!in.num(&r->type))
        return zqdoc22::readbad;
    int res = in.text(&r->condition);
    if (res)
        return res;
    int ni, nt;
    frameof(r->type, &ni, &nt);
    // The frame fixes the size. zqdoc22::read later uses ints[0] of type 32 without testing the
    // size, which holds because that type's row has one int.
    r->ints.assign(ni, 0);
    for (int i = 0; i < ni; i++)
        if (!in.num(&r->ints[i]))
            return zqdoc22::readbad;
    r->texts.resize(nt);
    for (int i = 0; i < nt; i++)
        if ((res = in.text(&r->texts[i])) != 0)
            return res;
    return zqdoc22::readok;
}

int readrecord(oldin& in, ddesc* r)
{
    // This serves the labels as well, since kdesc derives from ddesc and adds no fields.
    return in.text(&r->text);
}

int readrecord(oldin& in, adesc* r)
{
    if (!in.num(&r->uncompressed))
        return zqdoc22::readbad;
    dstring* t[] = { &r->target, &r->source };
    return texts(in, t, 2);
}

// A count, then the records; each is appended before its fields are read,
// so a record that fails stays in the list. Appending after the last record
// kept here, not after a walk from the head, keeps reading linear.
template<class T>
int readlist(oldin& in, sl22<T>& list, int minsize)
{
    int n;
    if (!in.count(&n, minsize))
        return zqdoc22::readbad;
    T* tail = list.last();
    for (int i = 0; i < n; i++) {
        T* r = new (std::nothrow) T;
        if (!r)
            return zqdoc22::readnomem;
        list.insertafter(tail, r);
        tail = r;
        int res = readrecord(in, r);
        if (res)
            return res;
    }
    return zqdoc22::readok;
}

}

void zqdoc22::clear()
{
    // path is not touched here, so read can set it before it calls clear.
    valid = 0;
    memset(header, 0, sizeof header);
    memset(head2, 0, sizeof head2);
    configsys.clear();
    kept.clear();
    appname.clear();
    autoexec.clear();
    filelist.clear();
    items.clear();
    inis.clear();
    regs.clear();
    texts.clear();
    script.clear();
    dialogs.clear();
    labels.clear();
    components.clear();
    aux1.clear();
    aux2.clear();
}

int zqdoc22::read(const char* p)
{
    valid = 0;
    path.set(p);
    oldin in;
    if (!in.open(p))
        return readbad;
    // Clearing waits until the file is open: when opening fails, the earlier contents stay, though
    // valid is already 0.
    clear();
    int* h = header;
    if (!in.num(&h[1]) || h[1] != magic)
        return readbad;
    if (!in.raw(head2, 4))
        return readbad;
    for (int row = 3; row <= 11; row++)
        if (!in.num(&h[row]))
            return readbad;
    // The 16 skipped bytes lie where row 12 would be, so h[12] stays 0.
    if (!in.skip(16) || !in.num(&h[13]) || !in.num(&h[14]))
        return readbad;
    if (!inrange(h[3], 0, 3) || h[4] < 0 || h[6] <= 0 || h[7] <= 0 || !inrange(h[10], 0, 2))
        return readbad;
    dstring* t[] = { &configsys, &kept, &appname, &autoexec };
    int res = ::texts(in, t, 4);
    if (res)
        return res;
    if (!in.skip(48))
        return readbad;

    if ((res = readlist(in, filelist, minfdesc)) || (res = readlist(in, items, minidesc))
        || (res = readlist(in, inis, minedesc)) || (res = readlist(in, regs, minrdesc))
        || (res = readlist(in, texts, mintdesc)) || (res = readlist(in, script, minvdesc))
        || (res = readlist(in, dialogs, minddesc)) || (res = readlist(in, labels, minddesc)))
        return res;

    // A disk is an index into the labels. Two labels allow 0 and 1; with no labels the upper bound
    // is -1, so a single install entry makes the file bad.
    for (fdesc* f = filelist.first(); f; f = filelist.next(f))
        if (f->kind == fdesc::install && !inrange(f->ints[0], 0, labels.count() - 1))
            return readbad;

    // Every component is made before any is read: sub-component indexes may
    // name components further on.
    int n;
    if (!in.count(&n, mincdesc))
        return readbad;
    cdesc* tail = components.last();
    for (int i = 0; i < n; i++) {
        cdesc* c = new (std::nothrow) cdesc;
        if (!c)
            return readnomem;
        components.insertafter(tail, c);
        tail = c;
    }
    // The order must match the enum in cdesc, because l indexes both lengths and c->index. The
    // last length is already the full number of components, as they were all made above.
    const int lengths[cdesc::nlists] = { filelist.count(), items.count(), inis.count(),
                                         regs.count(), components.count() };
    for (cdesc* c = components.first(); c; c = components.next(c)) {
        if (!in.num(&c->leaf) || !in.num(&c->exclusive))
            return readbad;
        dstring* ct[] = { &c->name, &c->description, &c->preselected, &c->enabled };
        if ((res = ::texts(in, ct, 4)) != 0)
            return res;
        int counts[cdesc::nlists];
        if (!in.num(&c->expanded) || !in.raw(counts, cdesc::nlists))
            return readbad;
        for (int l = 0; l < cdesc::nlists; l++) {
            if (counts[l] < 0 || counts[l] > in.left() / 4)
                return readbad;
            for (int k = 0; k < counts[l]; k++) {
                int ix;
                if (!in.num(&ix) || !inrange(ix, 0, lengths[l] - 1))
                    return readbad;
                c->index[l].push_back(ix);
            }
        }
    }

    // CheckComponentSelected(n) counts only the components a user can
    // select, the leaves, from 0.
    int leaves = 0;
    for (cdesc* c = components.first(); c; c = components.next(c))
        leaves += c->leaf != 0;
    // With a leaf, a group and another leaf there are 2 leaves, so index 0 or 1 passes and 2 makes
    // the file bad.
    for (vdesc* v = script.first(); v; v = script.next(v))
        if (v->type == 32 && !inrange(v->ints[0], 0, leaves - 1))
            return readbad;

    if ((res = readlist(in, aux1, minadesc)) || (res = readlist(in, aux2, minadesc)))
        return res;
    // Set only after the last list, so every earlier return leaves it 0.
    valid = 1;
    return readok;
}

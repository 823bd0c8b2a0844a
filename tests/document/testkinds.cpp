/*
 * Implements tfiles, an event that installs one file, and registers it beside the program's own
 * kinds. getfiles either makes a new file record from the fields or hands out the references it
 * already has, and isforstyle can limit the event to one style by name.
 */
#include "testkinds.h"
#include "bstl.h"

#include <string.h>
#include <vector>

// The cast is unchecked, so other has to be a tfiles. The file references are copied, not the
// records behind them.
void tfiles::copyfrom(const event* other)
{
    const tfiles* o = static_cast<const tfiles*>(other);
    local.assign(o->local);
    archive.assign(o->archive);
    compressed = o->compressed;
    aux = o->aux;
    only.assign(o->only);
    files.copyrefs(o->files);
}

int tfiles::savefields(obstrm* s)
{
    // The order has to match loadfields; the chain stops at the first failure.
    return s->writedstr(local) && s->writedstr(archive) && s->writeint(compressed)
        && s->writeint(aux) && s->writedstr(only) && files.write(s);
}

int tfiles::loadfields(ibstrm* s)
{
    return s->readdstr(&local) && s->readdstr(&archive) && s->readint(&compressed)
        && s->readint(&aux) && s->readdstr(&only) && files.read(s);
}

int tfiles::getfiles(iflist* out, int rebuild)
{
    if (rebuild) {
        // Cleared first, so a failing newifnode leaves the event without references.
        files.clear();
        ifnode* ref;
        dfnode* rec;
        if (!newifnode(&ref, &rec))
            return 0;
        rec->local.set(local.text());
        rec->archive.set(archive.text());
        rec->compressed = compressed;
        rec->aux = aux;
        files.insertafter(nullptr, ref);
    }
    return out->copyrefs(files);
}

int tfiles::isforstyle(bstl* style)
{
    // An empty only fits every style; otherwise the name must match exactly, including case.
    return only.length() == 0 || strcmp(style->name.text(), only.text()) == 0;
}

namespace {

event* files() { return new tfiles; }

const evkinddef filekind = { tfiles::type, "Test files", files };

}

void registertestkinds()
{
    // Registering replaces the earlier kinds, so the program's table has to go in with the test
    // kind in one call.
    std::vector<evkinddef> all(evkindtable, evkindtable + evkindtablesize);
    all.push_back(filekind);
    registerevkinds(all.data(), (int)all.size());
}

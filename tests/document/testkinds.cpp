#include "testkinds.h"
#include "bstl.h"

#include <string.h>
#include <vector>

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
    return only.length() == 0 || strcmp(style->name.text(), only.text()) == 0;
}

namespace {

template<int T> event* marker() { return new tmarker(T); }
template<int T> event* one() { return new tone(T); }
template<int T> event* two() { return new ttwo(T); }
event* files() { return new tfiles; }

// Kinds the registry may not have yet stand in as markers.
const evkinddef extras[] = {
    { 3, "Install a file", marker<3> },
    { 41, "Install uninstaller", marker<41> },
    { tfiles::type, "Test files", files },
};

}

void registertestkinds()
{
    std::vector<evkinddef> all(evkindtable, evkindtable + evkindtablesize);
    for (const evkinddef& x : extras) {
        int known = 0;
        for (int i = 0; i < evkindtablesize; i++)
            known |= evkindtable[i].type == x.type;
        if (!known)
            all.push_back(x);
    }
    registerevkinds(all.data(), (int)all.size());
}

#include "evuninst.h"

const char* evuninst::summary()
{
    return "InstallUninstall(...)";
}

void evuninst::copyfrom(const event* other)
{
    const evuninst* o = static_cast<const evuninst*>(other);
    files.copyrefs(o->files);
    msgdlg = o->msgdlg;
    target.assign(o->target);
    group.assign(o->group);
    icon.assign(o->icon);
    merge.assign(o->merge);
    userlib.set(o->userlib.get());
}

int evuninst::savefields(obstrm* s)
{
    return files.write(s) && s->writedstr(target) && s->writedstr(group) && s->writedstr(icon)
        && s->writedstr(merge) && s->writepath(userlib) && s->writeint(msgdlg);
}

// readpath fails for a library path that does not fit its 259 characters.
int evuninst::loadfields(ibstrm* s)
{
    return files.read(s) && s->readdstr(&target) && s->readdstr(&group) && s->readdstr(&icon)
        && s->readdstr(&merge) && s->readpath(&userlib) && s->readint(&msgdlg);
}

// Adds one install file with its local path and archive name; 0 when memory
// runs out or the path cannot be set.
static int addfile(iflist* files, const char* local, const char* archive)
{
    ifnode* ref;
    dfnode* rec;
    if (!newifnode(&ref, &rec))
        return 0;
    if (!rec->local.set(local) || !rec->archive.set(archive)) {
        delete ref;
        delete rec;
        return 0;
    }
    files->append(ref);
    return 1;
}

int evuninst::getfiles(iflist* out, int rebuild)
{
    if (rebuild) {
        files.clear();
        stcpath mover;
        if (!mover.setmoduledir() || !mover.join(mover.get(), "movfix.exe")
            || !addfile(&files, mover.get(), "movfix.exe"))
            return 0;
        if (!userlib.isempty() && !addfile(&files, userlib.get(), "zuuser.dll"))
            return 0;
    }
    return out->copyrefs(files);
}

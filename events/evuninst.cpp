/*
 * Stores the uninstaller's settings and keeps the list of support files that the build must carry.
 * getfiles makes that list on request and remembers it in files, which is copied, saved and loaded
 * with the event, so a later call without rebuild can answer from it. The edit page covers the
 * settings but not the list.
 */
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
    // loadfields must read in this same order, with the list first and msgdlg last.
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
    // Neither record is in the list yet, so a failure has to free both.
    if (!rec->local.set(local) || !rec->archive.set(archive)) {
        delete ref;
        delete rec;
        return 0;
    }
    files->append(ref);
    return 1;
}

// With rebuild the old list is dropped and made anew: movfix.exe from the module directory, then
// userlib if one is set. The library gets the fixed archive name zuuser.dll whatever its local
// name, so a userlib of d:\my.dll gives a list of two entries. A failed step of the rebuild
// returns 0 before out is touched.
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

// The edit page, with Browse buttons for the icon and the user library.
#include "evpage.h"
#include "comdlg.h"

namespace {

const evitem uninstitems[] = {
    { 101, dactl::kedit, ckreq, fdstr, evfield(evuninst, target), 0, 0 },
    { 104, dactl::kedit, cktext, fdstr, evfield(evuninst, group), 0, 0 },
    { 105, dactl::kedit, cktext, fdstr, evfield(evuninst, icon), 0, 0 },
    { 107, dactl::kedit, ckreq, fdstr, evfield(evuninst, merge), 0, 0 },
    { 103, dactl::kedit, ckpath, fpath, evfield(evuninst, userlib), 0, 0 },
    { 102, dactl::kcheck, cknum, fint, evfield(evuninst, msgdlg), 0, 0 },
};

class uninstpage : public evitempage {
public:
    uninstpage() : evitempage("DLGEVUNINST", uninstitems, 6) {}
    int command(UINT msg, WPARAM wp, LPARAM lp) override
    {
        (void)lp;
        if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED)
            return 0;
        int id = LOWORD(wp);
        if (id != 106 && id != 108)
            return 0;
        opnfile d;
        d.title = id == 106 ? "Pick Icon File" : "Pick Uninstall User DLL";
        d.filter = id == 106 ? "Icon File (*.ico)\0*.ico\0\0" : "DLL (*.dll)\0*.dll\0\0";
        stcpath chosen;
        // Button 106 fills edit 105 and button 108 fills edit 103. The path goes into the control,
        // not directly into the event.
        evbinder* b = items.binder(id == 106 ? 105 : 103);
        if (d.run(host, &chosen) && b && b->bound)
            b->bound->settext(chosen.get());
        // The click counts as handled even when no file was chosen.
        return 1;
    }
};

}

evpage* evuninstpage()
{
    return new (std::nothrow) uninstpage;
}

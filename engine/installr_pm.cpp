// Program groups and items: the engine's side over the selector's
// implementation (Program Manager's DDE or shortcut files). Every operation
// is one acquire/release pair, so an installation that brackets its group
// work with pmconnect and pmdisconnect keeps one conversation for all of it.
#include "installr.h"
#include "pmdde.h"

#include <string.h>

namespace {
// The selector held for one operation.
class pmuse {
public:
    explicit pmuse(installr* e)
    {
        ok = pmselector::instance().acquire();
        if (!ok)
            e->report("Unable to connect to PM");
    }
    ~pmuse()
    {
        if (ok)
            pmselector::instance().release(1);
    }
    pmdde* operator->() const { return pmselector::instance().current(); }
    int ok;
};
}

int pmplacename(const char* name, int nested)
{
    if (!name || !*name || strchr(name, ':') || strchr(name, '/'))
        return 0;
    const char* part = name;
    for (;;) {
        const char* end = part + strcspn(part, "\\");
        if (end == part || end[-1] == '.' || end[-1] == ' ')
            return 0;
        if (!*end)
            return 1;
        if (!nested)
            return 0;
        part = end + 1;
    }
}

int installr::pmconnect()
{
    if (!pmselector::instance().acquire()) {
        report("Unable to connect to PM");
        return 0;
    }
    return 1;
}

void installr::pmdisconnect(int closeprogman)
{
    pmselector::instance().release(closeprogman);
}

int installr::creategroup(const char* group)
{
    if (!pmplacename(group, 1)) {
        report("Unable to create group %s", group);
        return 0;
    }
    pmuse pm(this);
    if (!pm.ok)
        return 0;
    if (pm->groupexists(group))
        return 1;
    if (!pm->creategroup(group)) {
        report("Unable to create group %s", group);
        return 0;
    }
    log->groupcreated(group);
    return 1;
}

int installr::additem(const pmplace& place)
{
    if (!pmplacename(place.group, 1) || !pmplacename(place.name, 0)) {
        report("Unable to create PM item %s", place.name);
        return 0;
    }
    pmuse pm(this);
    if (!pm.ok || !creategroup(place.group))
        return 0;
    if (pm->itemexists(place.group, place.name) && !deleteitem(place.group, place.name))
        return 0;
    if (!pm->showgroup(place.group, 9)) {
        report("Unable to show group %s", place.group);
        return 0;
    }
    pmitem item = place;
    int ok;
    if (place.full) {
        ok = pm->additem(&item);
    } else {
        ok = pm->additemshort(item.name, item.cmdline, item.iconpath, item.iconindex, "");
        // The short form has no room for these: add it again in full at the
        // position the shell chose.
        if (ok && (place.workdir[0] || place.minimized)) {
            pmitem got;
            ok = pm->getitem(place.group, place.name, &got);
            if (ok) {
                memcpy(got.workdir, place.workdir, sizeof got.workdir);
                got.minimized = place.minimized;
                ok = pm->deleteitem(place.name) && pm->additem(&got);
            }
        }
    }
    if (!ok) {
        report("Unable to create PM item %s", place.name);
        return 0;
    }
    log->itemcreated(place.group, place.name);
    return 1;
}

int installr::deleteitem(const char* group, const char* name)
{
    if (!pmplacename(group, 1) || !pmplacename(name, 0)) {
        report("Unable to delete PM item %s", name);
        return 0;
    }
    pmuse pm(this);
    if (!pm.ok)
        return 0;
    if (!pm->itemexists(group, name))
        return 1;
    pmitem item;
    if (!pm->getitem(group, name, &item)) {
        report("Unable to delete PM item %s", name);
        return 0;
    }
    if (!pm->showgroup(group, 9)) {
        report("Unable to show group %s", group);
        return 0;
    }
    if (!pm->deleteitem(name)) {
        report("Unable to delete PM item %s", name);
        return 0;
    }
    log->itemdeleted(group, item);
    return 1;
}

// A name that resolves to the programs folder itself would take every
// other application's groups with it.
int installr::deletegroup(const char* group)
{
    if (!pmplacename(group, 1)) {
        report("Unable to delete group %s", group);
        return 0;
    }
    pmuse pm(this);
    if (!pm.ok)
        return 0;
    if (!pm->groupexists(group))
        return 1;
    pmgrouplist items;
    pm->listitems(group, &items);
    if (!pm->deletegroup(group)) {
        report("Unable to delete group %s", group);
        return 0;
    }
    for (int i = 0; i < items.count; i++)
        log->itemdeleted(group, items.items[i]);
    log->groupdeleted(group);
    return 1;
}

int installr::groupnotempty(const char* group)
{
    if (!pmplacename(group, 1))
        return 0;
    pmuse pm(this);
    if (!pm.ok)
        return 0;
    pmgrouplist items;
    return pm->listitems(group, &items) && items.count > 0;
}

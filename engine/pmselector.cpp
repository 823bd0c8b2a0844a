/*
 * Picks one program-group backend and shares it by a use count: the first acquire connects it,
 * later ones only add to the count, and the last release disconnects and deletes it. A failed
 * acquire leaves the count alone, so it must not be paired with a release.
 */
#include "pmdde.h"
#include "pmlinks.h"
#include "pmprogman.h"
#include "sysinfo.h"

#include <string.h>

pmplace::pmplace()
{
    memset(static_cast<pmitem*>(this), 0, sizeof(pmitem));
    group[0] = 0;
    full = 0;
}

pmselector& pmselector::instance()
{
    static pmselector the;
    return the;
}

// Program Manager's service first; shortcuts where Windows 95 has no such
// service; as a last resort Program Manager is started.
int pmselector::acquire()
{
    if (users == 0) {
        launched = 0;
        pmdde* p = 0;
        int ok = 0;
        if (forced == chooselinks) {
            p = new pmlinks(programs);
            ok = p->connect(0);
        } else {
            p = new pmprogman(service);
            ok = p->connect(0);
            if (!ok && forced == chooseauto && si.platform == sysinfo::win95) {
                delete p;
                p = new pmlinks(programs);
                ok = p->connect(0);
            }
            // Tried last, on whichever backend p now holds. Only success here sets launched,
            // without which release never passes on a request to close.
            if (!ok && (ok = p->connect(1)) != 0)
                launched = 1;
        }
        if (!ok) {
            delete p;
            return 0;
        }
        impl = p;
    }
    users++;
    return 1;
}

void pmselector::release(int closeprogman)
{
    if (users <= 0)
        return;
    if (--users)
        return;
    if (impl)
        impl->disconnect(closeprogman && launched);
    launched = 0;
    delete impl;
    impl = 0;
}

/*
 * Stores and edits how the installation ends; the summary does not show the chosen way.
 */
#include "evdone.h"

const char* evdone::summary()
{
    return "EndInstall()";
}

int evdone::fields(evfields* f)
{
    return f->num(how) && f->num(now) && f->num(notify);
}

// Rejects a value outside the five entries of doneways, so how = 5 fails the load even though
// every field was read.
int evdone::loadfields(ibstrm* s)
{
    return evrecord::loadfields(s) && how >= 0 && how <= 4;
}

// The edit page.
#include "evpage.h"

static const char* const doneways[] = { "Default behavior", "End Install", "Reboot Windows",
    "Reboot DOS", "Abort", 0 };

static const evitem doneitems[] = {
    { 101, dactl::kcombo, cknum, fint, evfield(evdone, how), doneways, 0 },
    { 103, dactl::kcheck, cknum, fint, evfield(evdone, now), 0, 0 },
    { 102, dactl::kcheck, cknum, fint, evfield(evdone, notify), 0, 0 },
};

evpage* evdonepage()
{
    return new (std::nothrow) evitempage("DLGEVDONE", doneitems, 3);
}

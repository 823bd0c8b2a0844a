/*
 * Builds one-rule validators on the heap for the list editors' fields, and fills or commits the
 * controls of their pages.
 */
#include "listedit.h"
#include "comdlg.h"
#include "fpath.h"

davalid* textlenvalid(int min, int max)
{
    davalid* v = new davalid;
    v->textlen("", min, max);
    return v;
}

davalid* pathvalid(int min)
{
    davalid* v = new davalid;
    v->pathlen("", min, maxpath - 1);
    return v;
}

davalid* intvalid(int min)
{
    davalid* v = new davalid;
    v->intrange("", min, INT_MAX);
    return v;
}

int browseinto(HWND owner, dactl* c, const char* title, const char* filter, const char* defext)
{
    opnfile f;
    f.title = title;
    f.filter = filter;
    f.defext = defext;
    stcpath p;
    if (!f.run(owner, &p))
        return 0;
    c->settext(p.get());
    c->setdirty();
    return 1;
}

int commitallbut(dagroup* g, dactl* except)
{
    // The first null slot ends the group. A refusal stops the loop at once, and members committed
    // before it stay committed.
    for (int i = 0; i < dagroup::slots && g->members[i]; i++)
        if (g->members[i] != except && !g->members[i]->commit())
            return 0;
    return 1;
}

#include "edtable.h"
#include "check.h"
#include "event.h"

int edtable::bind(event* e, lecctl** c, lecval** v)
{
    int ok = e && e->typeid_() == eventtype();
    check(mod, ln, ok);
    if (!ok) {
        // The table's fields are not in such an event: nothing to pair.
        c[0] = 0;
        v[0] = 0;
        return 0;
    }
    return items.pairs(e, c, v, &controls);
}

void edtable::enablecontrols(int on)
{
    for (int i = 0; i < items.n; i++)
        if (items.binders[i]->bound)
            items.binders[i]->bound->enable(on);
    EnableWindow(GetDlgItem(wnd, deleteid()), on ? TRUE : FALSE);
}

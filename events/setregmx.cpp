/*
 * Edits one registry value through four fixed controls and a value page chosen by vtype. linkpages
 * and createcontrols prepare the pages, bind joins the event's members to the controls, and
 * oncommand reacts to a newly picked type. vtype, regtypes and pages share one order of types.
 */
#include "setregmx.h"
#include "evsetreg.h"

#include <limits.h>

void regvalpage::onshown()
{
    davalid* v = new (std::nothrow) davalid;
    // A REG_DWORD value needs at least one character, a REG_SZ value none.
    if (v)
        v->textlen("", maybeempty() ? 0 : 1, INT_MAX);
    edit.bindto(host, 200, v);
}

int regvalpage::pairs(event* e, lecctl** controls, lecval** values)
{
    value.r.value = &static_cast<evsetreg*>(e)->value;
    controls[0] = &edit;
    values[0] = &value;
    // The null pair ends the arrays, so they need room for one entry beyond the value.
    controls[1] = 0;
    values[1] = 0;
    attachctls(this, controls);
    return 1;
}

static const char* const regroots[] = { "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT",
    "HKEY_CURRENT_USER", "HKEY_USERS", 0 };
static const char* const regtypes[] = { "REG_SZ", "REG_EXPAND_SZ", "REG_DWORD", "REG_BINARY",
    "REG_BINARY from file", "REG_MULTI_SZ", "REG_NONE", 0 };

static const evitem regitems[] = {
    { setregmx::rootid, dactl::kcombo, cknum, fint, evfield(evsetreg, root), regroots, 0 },
    { setregmx::typeid_, dactl::kcombo, cknum, fint, evfield(evsetreg, vtype), regtypes, 0 },
    { setregmx::keyid, dactl::kedit, ckreq, fdstr, evfield(evsetreg, key), 0, 0 },
    { setregmx::nameid, dactl::kedit, cktext, fdstr, evfield(evsetreg, name), 0, 0 },
};

setregmx::setregmx() : items(regitems, 4)
{
    // Indexed by vtype, so 4 selects binfile. REG_NONE is 6, the last type, and has no page, hence
    // ntypes - 1.
    regvalpage* p[ntypes - 1] = { &sz, &expandsz, &dword, &binary, &binfile, &multisz };
    for (int i = 0; i < ntypes - 1; i++)
        pages[i] = p[i];
    change.type = 6;
    change.field = evfield(evsetreg, vtype);
    change.module = "SETREGMX";
    change.line = 145;
}

void setregmx::createcontrols(HWND h)
{
    host = h;
    items.bindctls(h);
    socket.bind(h, frameid);
    for (int i = 0; i < ntypes - 1; i++)
        pages[i]->bind(&socket);
}

void setregmx::linkpages(lecpage* page)
{
    for (int i = 0; i < ntypes - 1; i++)
        pages[i]->parent = page;
}

int setregmx::bind(event* e, lecctl** controls, lecval** values, lecpage* page)
{
    int n = items.pairs(e, controls, values, page);
    int t = static_cast<evsetreg*>(e)->vtype;
    // The value's pair follows the four fixed ones: for REG_DWORD n goes from 4 to 5, for REG_NONE
    // it stays 4.
    if (t >= 0 && t < ntypes - 1)
        n += pages[t]->pairs(e, controls + n, values + n);
    return n;
}

void setregmx::enable(int on)
{
    // This reaches the four fixed controls only, not the value page's edit.
    for (int i = 0; i < items.n; i++)
        if (items.binders[i]->bound)
            items.binders[i]->bound->enable(on);
}

int setregmx::oncommand(UINT msg, WPARAM wp, LPARAM lp, evhost* owner)
{
    (void)lp;
    if (msg != WM_COMMAND || LOWORD(wp) != typeid_ || HIWORD(wp) != CBN_SELCHANGE)
        return 0;
    return applychoice(owner, host, items.binder(typeid_), typeid_, &change);
}

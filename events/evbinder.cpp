/*
 * Passes form calls on to the bound control; before bindto, load and setdirty do nothing and
 * command returns 0.
 */
#include "evbinder.h"

void evbinder::load(lecval* v)
{
    if (bound)
        bound->attach(v ? v->dataref() : 0);
}

void evbinder::setdirty(int flag)
{
    if (!bound)
        return;
    if (flag)
        bound->setdirty();
    else
        bound->cleardirty();
}

int evbinder::command(UINT msg, WPARAM wp, LPARAM lp)
{
    return bound ? bound->command(msg, wp, lp) : 0;
}

void evbinder::bindto(HWND host, int id, davalid* v)
{
    dactl* c = control();
    c->bind(host, id, v);
    // Binding must not count as a user's edit.
    c->cleardirty();
    bound = c;
}

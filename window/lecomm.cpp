/*
 * Form pages that switch on and off, each telling its derived page of the change through a hook.
 */
#include "lecomm.h"
#include "check.h"

void lecswitch::on()
{
    check("LECOMM", 335, !state);
    // Set before the hook runs, so ison() already gives the new state inside switched().
    state = 1;
    switched(1);
}

void lecswitch::off()
{
    check("LECOMM", 342, state);
    state = 0;
    switched(0);
}

void lectabpage::bind(tabctl* t)
{
    tabs = t;
    host = t ? t->host.hwnd() : 0;
}

void lectabpage::on()
{
    if (tabs)
        tabs->select(tabname());
    onshown();
}

void lectabpage::off()
{
    onhidden();
    if (tabs)
        tabs->selectnone();
}

int lectabpage::ison()
{
    // No flag is kept: the strip's current tab decides, and an unbound page is off.
    return tabs && tabs->iscur(tabname());
}

void lecsubpage::bind(tdsocket* s)
{
    socket = s;
    host = s ? s->host.hwnd() : 0;
}

void lecsubpage::on()
{
    check("LECOMM", 283, !shown);
    if (socket)
        socket->show(templatename(), 1);
    onshown();
    shown = 1;
}

void lecsubpage::off()
{
    check("LECOMM", 291, shown);
    onhidden();
    if (socket)
        socket->close();
    shown = 0;
}

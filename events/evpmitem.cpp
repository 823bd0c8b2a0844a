/*
 * Summarises the item by name, visits its seven fields until one fails, and builds a page from a
 * table whose icon combo is filled in code.
 */
#include "evpmitem.h"

const char* evpmitem::summary()
{
    return fmtsummary("CreateItem(%s, ...)", item.text());
}

int evpmitem::fields(evfields* f)
{
    return f->num(icon) && f->num(minimized) && f->text(item) && f->text(group)
        && f->text(cmdline) && f->text(iconpath) && f->text(workdir);
}

// The edit page.
#include "evpage.h"

// The icon index: the 40 icons a file may hold.
static void fillicons(HWND combo)
{
    // Emptying the combo first prevents doubled entries if it is filled again.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // Entry i shows the number i, so the chosen position is itself the icon index.
    for (int i = 0; i < 40; i++) {
        // The longest text, "39", needs 3 bytes with its terminator.
        char n[8];
        wsprintfA(n, "%d", i);
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)n);
    }
}

static const evitem pmitemitems[] = {
    { 102, dactl::kedit, ckreq, fdstr, evfield(evpmitem, item), 0, 0 },
    { 103, dactl::kedit, ckreq, fdstr, evfield(evpmitem, group), 0, 0 },
    { 104, dactl::kedit, ckreq, fdstr, evfield(evpmitem, cmdline), 0, 0 },
    { 105, dactl::kedit, cktext, fdstr, evfield(evpmitem, iconpath), 0, 0 },
    { 107, dactl::kedit, cktext, fdstr, evfield(evpmitem, workdir), 0, 0 },
    { 106, dactl::kcombo, cknum, fint, evfield(evpmitem, icon), 0, fillicons },
    { 108, dactl::kcheck, cknum, fint, evfield(evpmitem, minimized), 0, 0 },
};

evpage* evpmitempage()
{
    // The count must match the rows of pmitemitems.
    return new (std::nothrow) evitempage("DLGEVPMITEM", pmitemitems, 7);
}

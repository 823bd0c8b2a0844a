/*
 * Gives a fixed summary, visits the two fields in order until one fails, and builds the page from
 * an item table.
 */
#include "evmsgbox.h"

const char* evmsgbox::summary()
{
    return "MessageBox(...)";
}

int evmsgbox::fields(evfields* f)
{
    return f->num(help) && f->text(prompt);
}

// The edit page.
#include "evpage.h"

static const evitem msgboxitems[] = {
    { 102, dactl::kedit, cknum, fint, evfield(evmsgbox, help), 0, 0 },
    { 104, dactl::kedit, cktext, fdstr, evfield(evmsgbox, prompt), 0, 0 },
};

// The count must match the rows of msgboxitems.
evpage* evmsgboxpage()
{
    return new (std::nothrow) evitempage("DLGEVMSGBOX", msgboxitems, 2);
}

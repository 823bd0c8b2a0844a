/*
 * Presents the INI lookup as an assignment and exposes its six texts to the record code and the
 * edit page. errvar is declared as an integer and valvar as a text.
 */
#include "evgetini.h"

const char* evgetini::summary()
{
    return fmtsummary("%s = GetINIEntryValue(...)", valvar.text());
}

void evgetini::declarevars(varcollector* c)
{
    c->declareint(errvar.text());
    c->declaretext(valvar.text());
}

// The visiting order differs from that of the dialog table below; only this one reaches the
// record.
int evgetini::fields(evfields* f)
{
    return f->text(dir) && f->text(file) && f->text(section) && f->text(key) && f->text(errvar)
        && f->text(valvar);
}

// The edit page.
#include "evpage.h"

static const evitem getiniitems[] = {
    { 147, dactl::kedit, ckreq, fdstr, evfield(evgetini, dir), 0, 0 },
    { 148, dactl::kedit, ckreq, fdstr, evfield(evgetini, file), 0, 0 },
    { 149, dactl::kedit, ckreq, fdstr, evfield(evgetini, section), 0, 0 },
    { 150, dactl::kedit, ckreq, fdstr, evfield(evgetini, key), 0, 0 },
    { 152, dactl::kedit, cktext, fdstr, evfield(evgetini, errvar), 0, 0 },
    { 151, dactl::kedit, cktext, fdstr, evfield(evgetini, valvar), 0, 0 },
};

evpage* evgetinipage()
{
    return new (std::nothrow) evitempage("DLGEVGETINI", getiniitems, 6);
}

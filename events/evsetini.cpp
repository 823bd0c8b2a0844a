/*
 * Describes the INI event for the stream, the summary and the edit page; action comes first in the
 * stream, ahead of the four strings.
 */
#include "evsetini.h"

const char* evsetini::summary()
{
    return fmtsummary("SetINIentry(%s, %s, %s, %s)", file.text(), section.text(), key.text(),
                      value.text());
}

int evsetini::fields(evfields* f)
{
    return f->num(action) && f->text(file) && f->text(section) && f->text(key)
        && f->text(value);
}

// The edit page.
#include "evpage.h"

// The position is the stored action, so "Leave it alone" is 3. Reordering these texts would change
// the meaning of events already saved.
static const char* const iniactions[] = { "Set the old entry", "Add an entry if not the same value",
    "Add an entry no matter how", "Leave it alone", 0 };

static const evitem setiniitems[] = {
    { 106, dactl::kcombo, cknum, fint, evfield(evsetini, action), iniactions, 0 },
    { 102, dactl::kedit, ckreq, fdstr, evfield(evsetini, file), 0, 0 },
    { 103, dactl::kedit, ckreq, fdstr, evfield(evsetini, section), 0, 0 },
    { 104, dactl::kedit, ckreq, fdstr, evfield(evsetini, key), 0, 0 },
    { 105, dactl::kedit, ckreq, fdstr, evfield(evsetini, value), 0, 0 },
};

evpage* evsetinipage()
{
    return new (std::nothrow) evitempage("DLGEVSETINI", setiniitems, 5);
}

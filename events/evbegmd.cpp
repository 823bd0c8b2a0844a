/*
 * Stores and edits the position, minimum time and texts of a message dialog, whose summary stays
 * the same whatever they hold.
 */
#include "evbegmd.h"

const char* evbegmd::summary()
{
    return "ShowUsrMsgDlg(...)";
}

int evbegmd::fields(evfields* f)
{
    return f->num(cx) && f->num(cy) && f->raw(mintime) && f->text(title) && f->text(message);
}

// The edit page.
#include "evpage.h"

// The table binds the uint32_t mintime as an unsigned long, so a wider long would reach past the
// field.
static_assert(sizeof(unsigned long) == sizeof(uint32_t), "the minimum time is 32 bits");

static const evitem begmditems[] = {
    { 101, dactl::kedit, cknum, fint, evfield(evbegmd, cx), 0, 0 },
    { 102, dactl::kedit, cknum, fint, evfield(evbegmd, cy), 0, 0 },
    { 103, dactl::kedit, ckulong, fulong, evfield(evbegmd, mintime), 0, 0 },
    { 104, dactl::kedit, cktext, fdstr, evfield(evbegmd, title), 0, 0 },
    { 105, dactl::kedit, cktext, fdstr, evfield(evbegmd, message), 0, 0 },
};

evpage* evbegmdpage()
{
    return new (std::nothrow) evitempage("DLGEVBEGMD", begmditems, 5);
}

#include "evbegpd.h"

const char* evbegpd::summary()
{
    return "ShowProgressDlg(...)";
}

int evbegpd::fields(evfields* f)
{
    return f->num(cx) && f->num(cy) && f->raw(color);
}

// The edit page.
#include "evpage.h"

// The colour goes through the holders of unsigned longs, which are 32 bits here.
static_assert(sizeof(unsigned long) == sizeof(uint32_t), "COLORREF fields are 32 bits");

static const evitem begpditems[] = {
    { 101, dactl::kedit, cknum, fint, evfield(evbegpd, cx), 0, 0 },
    { 102, dactl::kedit, cknum, fint, evfield(evbegpd, cy), 0, 0 },
    { 103, dactl::kcolor, ckcolour, fulong, evfield(evbegpd, color), 0, 0 },
};

evpage* evbegpdpage()
{
    return new (std::nothrow) evitempage("DLGEVBEGPD", begpditems, 3);
}

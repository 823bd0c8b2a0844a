// The pages of the kinds, each made by its kind's module: the kinds without
// a page of their own (the markers, the hide events and the component
// selection) get the plain page.
#include "evpage.h"

// These makers are declared here rather than in headers, so each name and signature must match the
// definition in its kind's module.
evpage* evwelcomepage();
evpage* evaskuipage();
evpage* evfilepage();
evpage* evpmitempage();
evpage* evsetinipage();
evpage* evsetregpage();
evpage* evexecpage();
evpage* evdonepage();
evpage* evuserpage();
evpage* evautoxpage();
evpage* evmsgboxpage();
evpage* evprmstrpage();
evpage* evgetwinpage();
evpage* evgetsyspage();
evpage* evgettmppage();
evpage* evgetcdpage();
evpage* evgetspcpage();
evpage* evevaltpage();
evpage* evevalipage();
evpage* evcmpstrpage();
evpage* evffpage();
evpage* evgetinipage();
evpage* evgetregpage();
evpage* evi2tpage();
evpage* evt2ipage();
evpage* evspltpage();
evpage* evprmynpage();
evpage* evgetwvpage();
evpage* evgetcpupage();
evpage* evchkmthpage();
evpage* evchkenhpage();
evpage* evbegpdpage();
evpage* evuninstpage();
evpage* evrenfilepage();
evpage* evdelfilepage();
evpage* evbakfilepage();
evpage* evdelpmitempage();
evpage* evgetlangpage();
evpage* evmkdirpage();
evpage* evusrdlgpage();
evpage* evbegmdpage();
evpage* evargcpage();
evpage* evargvpage();
evpage* evdelpmgruppage();

namespace {

// Pairs a type id with the function that makes its page; the page is created on request, not when
// the table is set up.
struct evpagedef {
    int type;
    evpage* (*make)();
};

// Ids without a row, namely 2, 13, 34 to 40 and 50 within this range, get the plain page. Row
// order matters only if an id appears twice, when the first row is used.
const evpagedef pagetable[] = {
    { 0, evwelcomepage },
    { 1, evaskuipage },
    { 3, evfilepage },
    { 4, evpmitempage },
    { 5, evsetinipage },
    { 6, evsetregpage },
    { 7, evexecpage },
    { 8, evdonepage },
    { 9, evuserpage },
    { 10, evautoxpage },
    { 11, evmsgboxpage },
    { 12, evprmstrpage },
    { 14, evgetwinpage },
    { 15, evgetsyspage },
    { 16, evgettmppage },
    { 17, evgetcdpage },
    { 18, evgetspcpage },
    { 19, evevaltpage },
    { 20, evevalipage },
    { 21, evcmpstrpage },
    { 22, evffpage },
    { 23, evgetinipage },
    { 24, evgetregpage },
    { 25, evi2tpage },
    { 26, evt2ipage },
    { 27, evspltpage },
    { 28, evprmynpage },
    { 29, evgetwvpage },
    { 30, evgetcpupage },
    { 31, evchkmthpage },
    { 32, evchkenhpage },
    { 33, evbegpdpage },
    { 41, evuninstpage },
    { 42, evrenfilepage },
    { 43, evdelfilepage },
    { 44, evbakfilepage },
    { 45, evdelpmitempage },
    { 46, evgetlangpage },
    { 47, evmkdirpage },
    { 48, evusrdlgpage },
    { 49, evbegmdpage },
    { 51, evargcpage },
    { 52, evargvpage },
    { 53, evdelpmgruppage },
};

}

// Each call makes a new page that the caller owns; tabkind calls this once and deletes the page
// with itself.
evpage* makeevpage(int type)
{
    // Type 29, for example, reaches evgetwvpage and gets a two-text page. A null from a maker is
    // returned as it is, without falling back to the plain page, so registration drops the kind
    // instead of offering it without its fields.
    for (const evpagedef& d : pagetable)
        if (d.type == type)
            return d.make();
    // The plain page's bind gives zero pairs, so no fields can be edited through it.
    return new (std::nothrow) evpage;
}

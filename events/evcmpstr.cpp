/*
 * Stores, summarises and edits a comparison of two texts and the variable that takes its result.
 */
#include "evcmpstr.h"

const char* evcmpstr::summary()
{
    // With casesens 0, var "x" and texts "a" and "b", this gives "x = stricmp(a, b)".
    return fmtsummary("%s = %s(%s, %s)", var.text(), casesens ? "strcmp" : "stricmp",
                      str1.text(), str2.text());
}

int evcmpstr::fields(evfields* f)
{
    return f->num(casesens) && f->text(str1) && f->text(str2) && f->text(var);
}

// The edit page.
#include "evpage.h"

static const evitem cmpstritems[] = {
    { 193, dactl::kcheck, cknum, fint, evfield(evcmpstr, casesens), 0, 0 },
    { 101, dactl::kedit, cktext, fdstr, evfield(evcmpstr, str1), 0, 0 },
    { 192, dactl::kedit, cktext, fdstr, evfield(evcmpstr, str2), 0, 0 },
    { 194, dactl::kedit, ckreq, fdstr, evfield(evcmpstr, var), 0, 0 },
};

evpage* evcmpstrpage()
{
    return new (std::nothrow) evitempage("DLGEVCMPSTR", cmpstritems, 4);
}

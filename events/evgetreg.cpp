/*
 * Reads and writes a registry lookup in two record forms and offers it for editing. savefields and
 * loadfields choose the form by the stream's shortint flag; the long one is left to evrecord.
 */
#include "evgetreg.h"

const char* evgetreg::summary()
{
    return fmtsummary("%s = GetRegKeyValue(%s)", valvar.text(), key.text());
}

// The short form of files with 2-byte integers has no root and no value name
// (see evsetreg).
int evgetreg::savefields(obstrm* s)
{
    // Root and value name are dropped here, so only the key and the two variables survive a save
    // in this form.
    if (s->shortint)
        return s->writedstr(key) && s->writedstr(errvar) && s->writedstr(valvar);
    return evrecord::savefields(s);
}

int evgetreg::loadfields(ibstrm* s)
{
    if (s->shortint) {
        // The short form lacks these two, so they are set here: root 1 is HKEY_CLASSES_ROOT in
        // getregroots, and clearing name removes the default "field".
        root = 1;
        name.clear();
        return s->readdstr(&key) && s->readdstr(&errvar) && s->readdstr(&valvar);
    }
    return evrecord::loadfields(s);
}

int evgetreg::fields(evfields* f)
{
    return f->num(root) && f->text(key) && f->text(name) && f->text(errvar) && f->text(valvar);
}

void evgetreg::declarevars(varcollector* c)
{
    c->declareint(errvar.text());
    c->declaretext(valvar.text());
}

// The edit page.
#include "evpage.h"

static const char* const getregroots[] = { "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT",
    "HKEY_CURRENT_USER", "HKEY_USERS", "HKEY_CURRENT_CONFIG", 0 };

static const evitem getregitems[] = {
    { 157, dactl::kcombo, cknum, fint, evfield(evgetreg, root), getregroots, 0 },
    { 154, dactl::kedit, ckreq, fdstr, evfield(evgetreg, key), 0, 0 },
    { 158, dactl::kedit, cktext, fdstr, evfield(evgetreg, name), 0, 0 },
    { 156, dactl::kedit, cktext, fdstr, evfield(evgetreg, errvar), 0, 0 },
    { 155, dactl::kedit, cktext, fdstr, evfield(evgetreg, valvar), 0, 0 },
};

evpage* evgetregpage()
{
    return new (std::nothrow) evitempage("DLGEVGETREG32", getregitems, 5);
}

/*
 * Saves, loads and copies events in two layers: the base fields here, then the concrete class's
 * own through virtual calls. Saving and loading must keep the same field order. The one-text and
 * two-text classes supply the second layer for simple kinds, and fmtsummary formats into one
 * static buffer shared by its callers.
 */
#include "event.h"
#include "evkind.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

int event::getfiles(iflist* out, int rebuild)
{
    (void)rebuild;
    out->clear();
    return 1;
}

void event::swapfile(distf* old, distf* nw)
{
    (void)old;
    (void)nw;
}

int event::isforstyle(bstl* style)
{
    (void)style;
    return 1;
}

int event::save(obstrm* s)
{
    return s->writeint(undo) && s->writeint(compdep) && s->writedstr(condition)
        && s->writedstr(description) && savefields(s);
}

int event::load(ibstrm* s)
{
    if (!s->readint(&undo) || !s->readint(&compdep) || !s->readdstr(&condition)
        || !s->readdstr(&description))
        return 0;
    // An undo mode outside 0 to 2 fails the load before the derived fields are read.
    if (undo < 0 || undo > 2)
        return 0;
    return loadfields(s);
}

void event::copybase(const event* other)
{
    undo = other->undo;
    compdep = other->compdep;
    condition.assign(other->condition);
    description.assign(other->description);
}

event* event::clone(const event* src)
{
    evkind* k = getevkind(src->typeid_());
    event* e = k ? k->create() : nullptr;
    if (!e)
        return nullptr;
    // Both objects come from the same type number, which copyfrom relies on for its unchecked
    // downcast.
    e->copybase(src);
    e->copyfrom(src);
    return e;
}

int event::samesummary(event* other)
{
    // Both summaries may sit in fmtsummary's static buffer, so each is copied out before the next
    // call overwrites it.
    char a[maxsummary + 1], b[maxsummary + 1];
    snprintf(a, sizeof a, "%s", summary());
    snprintf(b, sizeof b, "%s", other->summary());
    return strcmp(a, b) == 0;
}

const char* fmtsummary(const char* format, ...)
{
    static char result[maxsummary + 1];
    char text[512];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    // 255 characters are copied whole; 256 or more become 256 plus "...", 259 in all, which with
    // the terminator fills result exactly.
    if (strlen(text) < 256)
        memcpy(result, text, strlen(text) + 1);
    else {
        memcpy(result, text, 256);
        memcpy(result + 256, "...", 4);
    }
    return result;
}

void ev1ss::copyfrom(const event* other)
{
    txt.assign(static_cast<const ev1ss*>(other)->txt);
}

int ev1ss::savefields(obstrm* s)
{
    return s->writedstr(txt);
}

int ev1ss::loadfields(ibstrm* s)
{
    return s->readdstr(&txt);
}

void ev2ss::copyfrom(const event* other)
{
    const ev2ss* o = static_cast<const ev2ss*>(other);
    txt1.assign(o->txt1);
    txt2.assign(o->txt2);
}

int ev2ss::savefields(obstrm* s)
{
    return s->writedstr(txt1) && s->writedstr(txt2);
}

int ev2ss::loadfields(ibstrm* s)
{
    return s->readdstr(&txt1) && s->readdstr(&txt2);
}

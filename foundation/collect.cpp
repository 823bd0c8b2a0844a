/*
 * Reduces a run of values to the first one, a count and a flag that stays set once a later value
 * differs.
 */
#include "collect.h"
#include "fpath.h"

#include <string.h>

void collector::note(int same)
{
    if (n && !same)
        mixed = 1;
    n++;
}

void collecti::add(int v)
{
    if (!n)
        first = v;
    note(v == first);
}

int collecttext::addtext(const char* text)
{
    if (!text)
        text = "";
    if (!n) {
        // On failure the count stays 0, so the next text is tried as the first.
        if (!first.set(text))
            return 0;
        note(1);
        return 1;
    }
    note((ignorecase ? _stricmp(first.text(), text) : strcmp(first.text(), text)) == 0);
    return 1;
}

int collectp::add(const abspath& p)
{
    return addtext(p.get());
}

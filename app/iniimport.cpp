/*
 * Turns the key lines of an INI file into events, all or nothing. readini() remembers the latest
 * section name, copies it into each event it makes and gathers the events in a temporary array.
 * The first unfit line or failed allocation ends the reading and frees them all; otherwise the
 * pointers move to the array the caller gets.
 */
#include "iniimport.h"
#include "application.h"
#include "darray.h"
#include "evsetini.h"
#include "initext.h"

#include <new>
#include <string.h>

namespace {

// The longest text a project file stores (a 2-byte length).
enum { maxtext = 65535 };

void freeall(darray<event*>& made)
{
    for (int i = 0; i < made.count(); i++)
        delete made[i];
}

// Why the line cannot be taken, or null.
const char* unfit(const iniline& line, const dstring* texts[], int n)
{
    if (memchr(line.text, 0, line.length))
        return "holds a NUL byte";
    for (int i = 0; i < n; i++)
        if (texts[i]->length() > maxtext)
            return "holds a text longer than 65535 characters";
    return 0;
}

}

event** readini(const char* path, int* count, dstring* why)
{
    *count = 0;
    why->clear();
    inibytes in;
    int got = in.load(path);
    if (got == inibytes::unicode)
        why->printf("%s is Unicode (UTF-16) text, which cannot be imported: save it as ANSI text first",
                    path);
    if (got != inibytes::loaded)
        return 0;
    darray<event*> made(0, 0, 256);
    // Keys above the first header get an empty section name.
    dstring section, name, key, value;
    iniline line;
    int oom = 0, number = 0;
    while (!oom && !why->length() && in.next(&line)) {
        // Counted before comments are skipped, so the number in a message is the line's place in
        // the file, from 1.
        number++;
        if (isinicomment(line))
            continue;
        const char* bad = 0;
        if (inisecname(line, &name)) {
            const dstring* texts[] = { &name };
            if (!(bad = unfit(line, texts, 1)))
                oom = !section.assign(name);
        } else if (inikeyval(line, &key, &value)) {
            const dstring* texts[] = { &key, &value };
            if (!(bad = unfit(line, texts, 2))) {
                evsetini* e = new (std::nothrow) evsetini;
                if (!e || !e->file.set(path) || !e->section.assign(section) || !e->key.assign(key)
                    || !e->value.assign(value) || !made.append(e)) {
                    // append() is last in the chain, so an event that fails here is not in made
                    // and freeall() cannot delete it a second time.
                    delete e;
                    oom = 1;
                }
            }
        } else if (memchr(line.text, 0, line.length)) {
            // What the line was meant to be cannot be told.
            bad = "holds a NUL byte";
        }
        if (bad)
            why->printf("%s was not imported: line %d %s", path, number, bad);
    }
    // The extra slot is for the closing null. A file without keys gives an array of just that null
    // and count 0, not a null result.
    event** out = oom || why->length() ? 0 : new (std::nothrow) event*[made.count() + 1];
    if (!out) {
        freeall(made);
        return 0;
    }
    for (int i = 0; i < made.count(); i++)
        out[i] = made[i];
    out[made.count()] = 0;
    *count = made.count();
    return out;
}

event** importini(const char* path, int* count)
{
    dstring why;
    event** made = readini(path, count, &why);
    if (why.length())
        errorbox("%s", why.text());
    return made;
}

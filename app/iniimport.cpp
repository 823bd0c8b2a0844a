/*
 * Turns an INI file into events in one pass. A header line changes the current section, a key line
 * becomes an event carrying that section, and other lines are skipped. The events gather in a
 * growing array and are handed over only when the whole read succeeded; otherwise they are
 * deleted.
 */
#include "iniimport.h"
#include "darray.h"
#include "evsetini.h"
#include "initext.h"

#include <new>
#include <stdio.h>
#include <string.h>

namespace {

enum { maxname = 127, maxvalue = 1023 };

// One physical line of any length, without its line end; 0 at the end of the
// file or when memory runs out (oom says which).
int readline(FILE* f, dstring* line, int* oom)
{
    char piece[1024];
    int got = 0;
    line->clear();
    while (fgets(piece, sizeof piece, f)) {
        got = 1;
        size_t n = strlen(piece);
        int done = n && piece[n - 1] == '\n';
        if (done)
            piece[--n] = 0;
        if (!line->append(piece)) {
            *oom = 1;
            return 0;
        }
        // Without a newline the line goes on or the file has ended: 1500 characters take two
        // reads, 1023 and then the rest.
        if (done)
            break;
    }
    return got;
}

int setcut(dstring* to, const dstring& from, int max)
{
    // Longer text is shortened, not refused: of 130 characters with max 127, the first 127 stay.
    if (from.length() <= max)
        return to->assign(from);
    char* cut = new (std::nothrow) char[max + 1];
    if (!cut)
        return 0;
    memcpy(cut, from.text(), max);
    cut[max] = 0;
    int ok = to->set(cut);
    delete[] cut;
    return ok;
}

void freeall(darray<event*>& made)
{
    for (int i = 0; i < made.count(); i++)
        delete made[i];
}

}

event** importini(const char* path, int* count)
{
    *count = 0;
    FILE* f = fopen(path, "rt");
    if (!f)
        return 0;
    darray<event*> made(0, 0, 256);
    dstring line, section, name, key, value;
    int oom = 0;
    while (!oom && readline(f, &line, &oom)) {
        if (inisecname(line.text(), &name)) {
            oom = !setcut(&section, name, maxname);
            continue;
        }
        if (!inikeyval(line.text(), &key, &value))
            continue;
        evsetini* e = new (std::nothrow) evsetini;
        if (!e || !e->file.set(path) || !e->section.assign(section) || !setcut(&e->key, key, maxname)
            || !setcut(&e->value, value, maxvalue) || !made.append(e)) {
            // append is the last test, so a failed event is not in the array and is freed only
            // here.
            delete e;
            oom = 1;
        }
    }
    // readline takes a read error for the end of the file, so the stream is asked before it is
    // closed.
    int failed = oom || ferror(f);
    fclose(f);
    // The extra slot holds the closing null, so a file without entries still gives an array, not
    // null.
    event** out = failed ? 0 : new (std::nothrow) event*[made.count() + 1];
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

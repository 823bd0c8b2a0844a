/*
 * Maps language codes and names to an index into one table and keeps a project's set of supported
 * languages. A code is looked up in the table, then in the aliases; syslanguage feeds it the
 * Windows setting, and effective picks between that language and deflang. The index is also the
 * position in flags and the value deflang stores in the project file, so table entries must keep
 * their places.
 */
#include "langset.h"
#include "check.h"

#include <windows.h>
#include <string.h>

namespace {

struct lang {
    const char* code;
    const char* name;
};

const lang table[nlanguages] = {
    { "dan", "Danish" }, { "deu", "German" }, { "eng", "UK English" },
    { "enu", "US English" }, { "esn", "Spanish" }, { "fra", "French" },
    { "ita", "Italian" }, { "nld", "Dutch" }, { "nor", "Norwegian" },
    { "sve", "Swedish" }, { "jpn", "Japanese" }, { "fin", "Finish" },
    { "plk", "Polish" }, { "rus", "Russian" }, { "ptg", "Portuguese" },
};

// Further Windows language codes and the table language that serves them.
struct alias {
    const char* code;
    int index;
};

const alias aliases[] = {
    { "dea", 1 }, { "des", 1 }, { "del", 1 }, { "dec", 1 }, { "ena", 2 },
    { "enc", 3 }, { "enz", 2 }, { "eni", 2 }, { "ens", 2 }, { "enj", 3 },
    { "enb", 3 }, { "enl", 3 }, { "ent", 3 }, { "enw", 2 }, { "enp", 3 },
    { "esm", 4 }, { "esg", 4 }, { "esc", 4 }, { "esa", 4 }, { "esd", 4 },
    { "esv", 4 }, { "eso", 4 }, { "esr", 4 }, { "ess", 4 }, { "frb", 5 },
    { "frc", 5 }, { "frs", 5 }, { "frl", 5 }, { "its", 6 }, { "nlb", 7 },
    { "ptb", 14 }, { 0, -1 },
};

}

const char* langcode(int i)
{
    check("LANGSET", 84, i >= 0 && i < nlanguages);
    return i >= 0 && i < nlanguages ? table[i].code : "";
}

const char* langname(int i)
{
    check("LANGSET", 91, i >= 0 && i < nlanguages);
    return i >= 0 && i < nlanguages ? table[i].name : "";
}

int langfromcode(const char* code)
{
    for (int i = 0; i < nlanguages; i++)
        if (_stricmp(code, table[i].code) == 0)
            return i;
    // The list ends at index -1, not at a null code. "enc" isn't in the table and comes out here
    // as 3, "US English".
    for (const alias* a = aliases; a->index != -1; a++)
        if (_stricmp(code, a->code) == 0)
            return a->index;
    return -1;
}

int langfromname(const char* name)
{
    for (int i = 0; i < nlanguages; i++)
        if (strcmp(name, table[i].name) == 0)
            return i;
    return -1;
}

int syslanguage()
{
    char code[20];
    GetProfileStringA("Intl", "sLanguage", "enu", code, sizeof code);
    int i = langfromcode(code);
    return i == -1 ? 3 : i;
}

langset::langset()
{
    memset(flags, 0, sizeof flags);
}

int langset::effective() const
{
    int i = syslanguage();
    // syslanguage answers 0 to 14, which is inside flags. deflang is still -1 when nothing has set
    // it.
    return flags[i] ? i : deflang;
}

int langset::read(ibstrm* s)
{
    if (!s->readint(&deflang))
        return 0;
    // An older file sets flags 0 to 10 only; 11 to 19 keep their values, which are 0 in a new
    // langset.
    int n = s->version < 302 ? 11 : nlangflags;
    for (int i = 0; i < n; i++)
        if (!s->readint(&flags[i]))
            return 0;
    return 1;
}

int langset::write(obstrm* s)
{
    if (!s->writeint(deflang))
        return 0;
    for (int i = 0; i < nlangflags; i++)
        if (!s->write4((uint32_t)flags[i]))
            return 0;
    return 1;
}

#include "varlist.h"

#include <cctype>
#include <cstring>

#include "everror.h"

// Names that the generated source defines or uses: a variable of the same
// name would be turned into a macro over them.
static const char* const reserved[] = {
    "ivmem", "tvmem", "noivs", "notvs", "tvars", "ivars", "zqtcom",
    "zqtest", "ictrller", "makeic", "doitcom", "fetchvari", "fetchvart",
    "PARAMi", "PARAMr", "LOCALws", "LOCALp", "LOCALmd",
    "Welcome", "Instsf", "Selcomps", "Moddos",
    "welstruct", "sfm", "msg", "welcome", "wlok", "wlquit", "instsf", "exerr", "exstay",
    "selcomps", "evalt", "moddos", "moddosstruct", "iscfig", "issilent", "isappend", "addp",
    "set", "stcpath", "evautox", "autox", "zqd", "vs",
    "lstrcpynA", "snprintf", "strcmp", "BOOL", "DWORD",
    // C++ keywords and alternative tokens.
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char16_t", "char32_t", "class", "compl", "const", "constexpr",
    "const_cast", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "return", "short", "signed", "sizeof", "static", "static_assert",
    "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "wchar_t", "while", "xor", "xor_eq",
};

int reservedvarname(const char* name)
{
    // The comparison minds case: "class" is refused, "Class" is not.
    for (const char* r : reserved)
        if (!strcmp(r, name))
            return 1;
    return 0;
}

int validvarname(const char* name)
{
    int len = (int)strlen(name);
    // 79 characters and the final zero just fill the 80 bytes of varrec::name, which the strcpy in
    // add relies on.
    if (len < 1 || len > 79)
        return 0;
    unsigned char c = (unsigned char)name[0];
    // Bytes from 128 up are turned away first, so that accented letters do not pass when the
    // current locale counts them as letters.
    if (c >= 128 || !(isalpha(c) || c == '_'))
        return 0;
    for (int i = 1; i < len; i++) {
        c = (unsigned char)name[i];
        if (c >= 128 || !(isalnum(c) || c == '_'))
            return 0;
    }
    return !reservedvarname(name);
}

int varlist::find(const char* name) const
{
    for (int i = 0; i < n; i++)
        if (!strcmp(recs[i].name, name))
            return i;
    return -1;
}

int varlist::kindof(const char* name) const
{
    int i = find(name);
    return i < 0 ? -1 : recs[i].isint;
}

// The kind is compared as a number, so pass exactly 0 or 1.
int varlist::countof(int isint) const
{
    int k = 0;
    for (int i = 0; i < n; i++)
        if (recs[i].isint == isint)
            k++;
    return k;
}

void varlist::add(const char* name, int isint)
{
    if (!name || !name[0])
        return;
    if (!validvarname(name)) {
        refused++;
        if (reservedvarname(name))
            everror("%s is a name of the generated installer code and cannot name a variable", name);
        else
            everror("%s is not a valid variable name: a letter or \"_\" followed by letters, digits "
                    "or \"_\", at most 79 characters", name);
        return;
    }
    // A repeat of the same kind passes in silence; a clash is reported but not counted in refused.
    int i = find(name);
    if (i >= 0) {
        if (recs[i].isint != isint)
            everror("%s is defined as both int and string var", name);
        return;
    }
    // Room goes 16, 32, 64 and so on. Growing moves the records, so a reference from at() must not
    // be kept across an add().
    if (n == cap) {
        int ncap = cap ? cap * 2 : 16;
        varrec* grown = new varrec[ncap];
        if (n)
            memcpy(grown, recs, n * sizeof(varrec));
        delete[] recs;
        recs = grown;
        cap = ncap;
    }
    strcpy(recs[n].name, name);
    recs[n].isint = isint;
    n++;
}

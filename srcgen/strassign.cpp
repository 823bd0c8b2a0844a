#include "strassign.h"

#include <cctype>
#include <cstdio>
#include <cstring>

static char statement[64 + 2 * 1024];

static const char syntaxerror[] = "SYNTAX ERROR";

static int isalpha_(int c) { return c < 128 && isalpha(c); }
static int isalnum_(int c) { return c < 128 && isalnum(c); }

// Appends to a bounded output; 0 when it does not fit.
struct outbuf {
    char* p;
    int size;
    int n = 0;
    outbuf(char* buffer, int cap) : p(buffer), size(cap) { p[0] = 0; }
    int put(const char* s, int len)
    {
        if (n + len >= size)
            return 0;
        memcpy(p + n, s, len);
        n += len;
        p[n] = 0;
        return 1;
    }
    int put(const char* s) { return put(s, (int)strlen(s)); }
};

void varscope::unknown(const char* text, const char* name)
{
    if (!nunknown++) {
        utext.set(text);
        uname.set(name);
    }
}

void varscope::clearunknown()
{
    nunknown = 0;
    utext.clear();
    uname.clear();
}

// The kind of the name (len characters): 1 an integer variable of vars,
// whose value is an int that "%s" would take for a pointer; 0 a text; -1 a
// name that vars does not hold, recorded there with the text.
static int kindof(varscope* vars, const char* text, const char* name, int len)
{
    if (len < 1 || len >= fmtnamesize)
        return -1;
    if (!vars)
        return 0;
    char n[fmtnamesize];
    memcpy(n, name, len);
    n[len] = 0;
    int k = vars->kindof(n);
    if (k < 0)
        vars->unknown(text, n);
    return k;
}

// One reference: ", name" for the arguments and "%d" (an integer variable)
// or "%s" for the format.
static int addref(outbuf& fmt, outbuf& args, const char* text, const char* name, int len, varscope* vars)
{
    int k = kindof(vars, text, name, len);
    if (k < 0)
        return 0;
    return fmt.put(k ? "%d" : "%s") && args.put(", ") && args.put(name, len);
}

// One plain character, escaped for a C string literal and a printf format.
static int addchar(outbuf& fmt, unsigned char c)
{
    switch (c) {
    case '\t': return fmt.put("\\t");
    case '\n': return fmt.put("\\n");
    case '\r': return fmt.put("\\r");
    case '"': return fmt.put("\\\"");
    case '\\': return fmt.put("\\\\");
    case '%': return fmt.put("%%");
    case '?': return fmt.put("\\?");
    }
    if (c < 0x20 || c == 0x7f) {
        // Octal keeps a following digit out of the escape.
        char esc[8];
        snprintf(esc, sizeof esc, "\\%03o", c);
        return fmt.put(esc);
    }
    char one = (char)c;
    return fmt.put(&one, 1);
}

int fmtescape(const char* text, char* format, char* args, varscope* vars)
{
    outbuf fmt(format, fmtsize);
    outbuf arg(args, fmtargsize);
    if (!text)
        text = "";
    const unsigned char* s = (const unsigned char*)text;
    while (*s) {
        if (*s != '$') {
            if (!addchar(fmt, *s++))
                return 0;
            continue;
        }
        const unsigned char* after = s + 1;
        if (*after == '$') {
            if (!fmt.put("$"))
                return 0;
            s = after + 1;
        } else if (isalpha_(*after)) {
            const unsigned char* e = after;
            while (isalnum_(*e))
                e++;
            if (!addref(fmt, arg, text, (const char*)after, (int)(e - after), vars))
                return 0;
            s = e;
        } else if (*after == '{') {
            const unsigned char* name = after + 1;
            const unsigned char* e = name;
            while (*e && *e != '}')
                e++;
            if (*e != '}')
                return 0;
            for (const unsigned char* q = name; q < e; q++)
                if (!isalnum_(*q))
                    return 0;
            if (!addref(fmt, arg, text, (const char*)name, (int)(e - name), vars))
                return 0;
            s = e + 1;
        } else {
            // A "$" before anything else stays; the character after it is
            // taken as any other character.
            if (!fmt.put("$"))
                return 0;
            s = after;
        }
    }
    return 1;
}

// The text is "$" and a name, nothing else.
static int isplainref(const char* text)
{
    if (!text || text[0] != '$' || !isalpha_((unsigned char)text[1]))
        return 0;
    for (const char* p = text + 2; *p; p++)
        if (!isalnum_((unsigned char)*p))
            return 0;
    return 1;
}

const char* strassign(const char* target, const char* text, varscope* vars)
{
    if (isplainref(text)) {
        const char* name = text + 1;
        int k = kindof(vars, text, name, (int)strlen(name));
        if (k < 0)
            return strcpy(statement, syntaxerror);
        if (k)
            snprintf(statement, sizeof statement, "snprintf(%s, %d, \"%%d\", %s);", target, (int)textvarsize, name);
        else
            snprintf(statement, sizeof statement, "lstrcpynA(%s, %s, %d);", target, name, (int)textvarsize);
        return statement;
    }
    char format[fmtsize];
    char args[fmtargsize];
    if (!fmtescape(text, format, args, vars))
        return strcpy(statement, syntaxerror);
    snprintf(statement, sizeof statement, "snprintf(%s, %d, \"%s\"%s);", target, (int)textvarsize, format, args);
    return statement;
}

const char* strassign(const char* target, const char* text)
{
    return strassign(target, text, 0);
}

const char* assignstmt(const char* target, const char* expr)
{
    snprintf(statement, sizeof statement, "%s = %s;", target, expr);
    return statement;
}

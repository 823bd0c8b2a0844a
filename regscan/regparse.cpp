#include "regparse.h"

#include <utility>

enum { cr = '\r' };

int regparser::parse(charstream& input, reglist* out)
{
    in = &input;
    seenkey = 0;
    msg = 0;
    out->clear();
    // Today's editors export UTF-16: read byte by byte it would pass as one
    // long comment and give an empty record file, so it is refused.
    // So would one without its byte-order mark (the first NUL ends the
    // input) and a file with Linux line ends (one long line of comment).
    if (in->isutf16() || in->isutf16nomark())
        return fail("UTF-16 file not supported: export it as REGEDIT4");
    // Today's export copied into an 8-bit file keeps UTF-16 in its hex(2)
    // and hex(7) data, which would arrive cut at the first zero byte; a
    // UTF-8 file's texts would be taken for ANSI ones.
    if (in->isutf8())
        return fail("UTF-8 file not supported: export it as REGEDIT4");
    if (in->firstlineis("Windows Registry Editor Version 5.00"))
        return fail("Windows Registry Editor Version 5.00 file not supported: export it as REGEDIT4");
    if (in->islfonly())
        return fail("file has LF line ends: save it with CR LF line ends");
    for (;;) {
        regelem e;
        if (!element(&e))
            return 0;
        out->push_back(std::move(e));
        if (in->cur() == 0)
            return 1;
        if (!expect(cr))
            return 0;
    }
}

int regparser::element(regelem* e)
{
    // The first character is only looked at here; the key and string readers expect to consume it
    // themselves.
    int c = in->cur();
    if (c == '[') {
        e->kind = regelem::keyhead;
        seenkey = 1;
        return keyline(&e->h);
    }
    if (c == '"' || c == '@') {
        // Its record would have no key to go with.
        if (!seenkey)
            return fail("value line before any key line");
        e->kind = regelem::keyfield;
        return valueline(&e->v);
    }
    // Anything else counts as a comment, blank lines and the "REGEDIT4" heading included; its text
    // is dropped.
    e->kind = regelem::comment;
    while (in->cur() != cr && in->cur() != 0)
        in->next();
    return 1;
}

int regparser::keyline(regkeyhead* h)
{
    if (!expect('[') || !word("HKEY_") || !root(&h->kr))
        return 0;
    int c = in->cur();
    if (c == '\\') {
        in->next();
        // Taken literally up to the "]"; the end of the input stops it too.
        while (in->cur() != ']' && in->cur() != 0) {
            h->kp += (char)in->cur();
            in->next();
        }
    } else if (c != ']') {
        return fail("] or \\ expected");
    }
    return expect(']');
}

int regparser::root(int* kr)
{
    switch (in->cur()) {
    case 'L':
        *kr = rootlocalmachine;
        return word("LOCAL_MACHINE");
    case 'U':
        *kr = rootusers;
        return word("USERS");
    case 'C':
        // Two roots begin with C, so it is consumed before the next letter decides; the words
        // below therefore lack it.
        in->next();
        if (in->cur() == 'U') {
            *kr = rootcurrentuser;
            return word("URRENT_USER");
        }
        if (in->cur() == 'L') {
            *kr = rootclassesroot;
            return word("LASSES_ROOT");
        }
        break;
    }
    return fail("bad key root");
}

int regparser::valueline(regkeyfield* v)
{
    int c = in->cur();
    // For "@" the field name stays empty.
    if (c == '@')
        in->next();
    else if (c == '"') {
        if (!quoted(&v->f))
            return 0;
    } else
        return fail("bad field name");
    return expect('=') && parsefieldvalue(v);
}

int regparser::quoted(std::string* s)
{
    if (!expect('"'))
        return 0;
    for (;;) {
        int c = in->cur();
        if (c == cr || c == 0)
            return fail("string not closed");
        // Stepping first means the closing quote is already consumed on return.
        in->next();
        if (c == '"')
            return 1;
        if (c == '\\') {
            c = in->cur();
            if (c != '\\' && c != '"')
                return fail("invalid char following backslash");
            in->next();
        }
        *s += (char)c;
    }
}

int regparser::parsefieldvalue(regkeyfield* v)
{
    int c = in->cur();
    if (c == '"') {
        v->t = 1;
        v->form = formstring;
        return quoted(&v->s);
    }
    if (c == 'd') {
        if (!word("dword") || !expect(':'))
            return 0;
        uint32_t n = 0;
        for (int k = 0; k < 8; k++) {
            int x;
            if (!hexdigit(&x))
                return 0;
            // Exactly eight digits, gathered unsigned so that ffffffff fits and is then stored as
            // -1.
            n = n * 16 + (uint32_t)x;
        }
        v->t = 4;
        v->form = formdword;
        v->d = (int32_t)n;
        return 1;
    }
    if (c == 'h') {
        if (!word("hex"))
            return 0;
        c = in->cur();
        if (c == ':')
            v->t = 3;
        else if (c == '(') {
            in->next();
            v->t = in->cur() - '0';
            in->next();
            if (!expect(')'))
                return 0;
        } else
            return fail("bad type digit");
        v->form = formhex;
        return expect(':') && bytelist(&v->b);
    }
    // Deletions ("-") and anything else this format does not carry.
    return fail("bad field value");
}

int regparser::bytelist(std::vector<uint8_t>* b)
{
    for (;;) {
        // Reached at once for an empty list, and after a trailing comma.
        if (in->cur() == cr || in->cur() == 0)
            return 1;
        int hi, lo;
        if (!hexdigit(&hi) || !hexdigit(&lo))
            return 0;
        b->push_back((uint8_t)(hi * 16 + lo));
        int c = in->cur();
        if (c == cr || c == 0)
            return 1;
        if (c != ',')
            return fail("bad byte list");
        in->next();
        // Blanks and continued lines only after a comma.
        while (in->cur() == ' ' || in->cur() == '\\') {
            if (in->cur() == '\\') {
                in->next();
                // CR LF counts as one CR, so "01,\", a line end and "  02" give the bytes 1 and 2.
                if (!expect(cr))
                    return 0;
            } else
                in->next();
        }
    }
}

// Takes lower-case letters only; "A" to "F" fail.
int regparser::hexdigit(int* v)
{
    int c = in->cur();
    if (c >= '0' && c <= '9')
        *v = c - '0';
    else if (c >= 'a' && c <= 'f')
        *v = c - 'a' + 10;
    else
        return fail("bad hex digit");
    in->next();
    return 1;
}

int regparser::expect(int c)
{
    if (in->cur() != c)
        return fail("character mismatch");
    in->next();
    return 1;
}

int regparser::word(const char* w)
{
    for (; *w; w++)
        if (!expect((unsigned char)*w))
            return 0;
    return 1;
}

// The runtime's steps as the stand-in carries them out: each is reported and
// none changes the machine.
#include "zqtest.h"

#include <cctype>
#include <cstdarg>

#include "rtlog.h"

// Null while no report is open; rtlog and rtlogtext then drop what they are given.
static FILE* logf;

int rtopenlog(const char* path)
{
    logf = fopen(path, "w");
    return logf != 0;
}

// The error flag of the stream stays set once a write has failed, so this one test covers the
// earlier lines; it must be read before fclose ends the stream. Without an open report the result
// is 0.
int rtcloselog()
{
    int ok = logf && !ferror(logf);
    if (logf && fclose(logf) != 0)
        ok = 0;
    logf = 0;
    return ok;
}

FILE* rtlogfile()
{
    return logf;
}

void rtlog(const char* format, ...)
{
    if (!logf)
        return;
    va_list ap;
    va_start(ap, format);
    vfprintf(logf, format, ap);
    va_end(ap);
    fputc('\n', logf);
    // Flushed line by line, so that the report holds the steps done so far even if a later one
    // ends the program.
    fflush(logf);
}

void rtlogtext(const char* prefix, const char* name, const char* text)
{
    if (!logf)
        return;
    fprintf(logf, "%s%s = \"", prefix, name);
    // Read as unsigned, so that bytes above 127 do not turn negative and fall into the control
    // character case. Byte 7 is written as \x07, byte 0xE4 unchanged.
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        switch (*p) {
        case '\r': fputs("\\r", logf); break;
        case '\n': fputs("\\n", logf); break;
        case '\t': fputs("\\t", logf); break;
        case '\\': fputs("\\\\", logf); break;
        case '"': fputs("\\\"", logf); break;
        default:
            if (*p < 0x20)
                fprintf(logf, "\\x%02x", *p);
            else
                fputc(*p, logf);
        }
    }
    fputs("\"\n", logf);
    fflush(logf);
}

// The generated hook is asked first; its nonzero result is returned as it is, and 0 becomes wlok.
int zqtest::welcome(welstruct& s)
{
    rtlog("welcome sfm %d", s.sfm);
    rtlogtext("welcome ", "msg", s.msg);
    int hook = Welcome(s);
    return hook ? hook : wlok;
}

void zqtest::instsf()
{
    rtlog("instsf");
    Instsf();
}

// The hook's own result is not used: the step reports TRUE whatever it returns.
BOOL zqtest::selcomps()
{
    rtlog("selcomps");
    Selcomps();
    return TRUE;
}

BOOL zqtest::moddos(moddosstruct& s)
{
    rtlog("moddos config %d silent %d append %d", s.iscfig, s.issilent, s.isappend);
    rtlogtext("moddos ", "lines", s.addp.get());
    Moddos(s);
    return TRUE;
}

// The limit of 128 keeps names to ASCII letters and digits whatever the locale says.
static int isnamechar(int c)
{
    return c < 128 && isalnum(c);
}

// Copies the text piece by piece into buf. With dir holding "C:\X", "$dir\a" gives "C:\X\a",
// "${dir}s" gives "C:\Xs" and "$$5" gives "$5". A null text counts as empty, and out is written
// only at the end, so a FALSE from the checks on the way leaves it unchanged.
BOOL zqtest::evalt(const char* text, stcpath* out)
{
    char buf[maxpath];
    int n = 0;
    for (const char* p = text ? text : ""; *p;) {
        const char* value = 0;
        char one[2] = {0, 0};
        char number[16];
        if (p[0] == '$' && p[1] == '$') {
            value = "$";
            p += 2;
        } else if (p[0] == '$' && (p[1] == '{' || (p[1] < 128 && isalpha((unsigned char)p[1])))) {
            char name[80];
            int braced = p[1] == '{';
            const char* s = p + 1 + braced;
            int k = 0;
            while (isnamechar((unsigned char)*s) && k < (int)sizeof name - 1)
                name[k++] = *s++;
            name[k] = 0;
            // A brace must be closed right after the letters and digits; a braced name longer than
            // 79 characters fails here too.
            if (braced) {
                if (*s != '}')
                    return FALSE;
                s++;
            }
            p = s;
            // A text variable wins over an integer one of the same name.
            if (char* t = fetchvart(name, FALSE)) {
                value = t;
            } else if (int* v = fetchvari(name, FALSE)) {
                snprintf(number, sizeof number, "%d", *v);
                value = number;
            } else {
                return FALSE;
            }
        } else {
            one[0] = *p++;
            value = one;
        }
        int len = (int)strlen(value);
        // The sum must stay below the buffer size, which keeps one byte for the closing null.
        if (n + len >= (int)sizeof buf)
            return FALSE;
        memcpy(buf + n, value, len);
        n += len;
    }
    buf[n] = 0;
    return out->set(buf);
}

#include "bmpsrc.h"
#include <windows.h>
#include <string.h>
#include "gdiutil.h"

int bmpsrc::read(ibstrm* s)
{
    return s->readint(&variants) && s->readpath(&file) && variants >= 0 && variants <= 2;
}

int bmpsrc::write(obstrm* s)
{
    return s->writeint(variants) && s->writepath(file);
}

int addtoname(varpath* out, const char* path, const char* suffix)
{
    const char* slash = strrchr(path, '\\');
    const char* dot = strrchr(slash ? slash : path, '.');
    int stem = dot ? (int)(dot - path) : (int)strlen(path);
    char buf[maxpath];
    int n = snprintf(buf, sizeof buf, "%.*s%s%s", stem, path, suffix, dot ? dot : "");
    return n >= 0 && n < (int)sizeof buf && out->set(buf);
}

int bmpsrc::file256(varpath* out) const
{
    return addtoname(out, file.get(), "256");
}

int bmpsrc::file64k(varpath* out) const
{
    return addtoname(out, file.get(), "64k");
}

static int exists(const abspath& p)
{
    return GetFileAttributesA(p.get()) != INVALID_FILE_ATTRIBUTES;
}

int bmpsrc::pickfor(varpath* out, int colourbits) const
{
    if (variants == 2 && colourbits > 23) {
        if (!file64k(out))
            return 0;
        if (exists(*out))
            return 1;
    }
    if (variants >= 1 && colourbits >= 8) {
        if (!file256(out))
            return 0;
        if (exists(*out))
            return 1;
    }
    return basefile(out);
}

int bmpsrc::pick(varpath* out) const
{
    return pickfor(out, scrninfo().colourbits);
}

void bmpsrc::copy(const bmpsrc& o)
{
    variants = o.variants;
    file.set(o.file.get());
}

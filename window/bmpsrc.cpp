/*
 * Holds a bitmap's base file with the number of its variants, and picks the file for a colour
 * depth, falling back to the base file.
 */
#include "bmpsrc.h"
#include "gdiutil.h"

int bmpsrc::read(ibstrm* s)
{
    return s->readint(&variants) && s->readpath(&file) && variants >= 0 && variants <= 2;
}

int bmpsrc::write(obstrm* s)
{
    return s->writeint(variants) && s->writepath(file);
}

// out is left alone when the name does not fit.
static int variant(const stcpath& base, const char* suffix, varpath* out)
{
    stcpath p(base.get());
    return p.addtoname(suffix) && out->set(p.get());
}

int bmpsrc::file256(varpath* out) const
{
    return variant(file, "256", out);
}

int bmpsrc::file64k(varpath* out) const
{
    return variant(file, "64k", out);
}

// With 2 variants and 24 bits this tries "64k", then "256", then the base file; at 16 bits it
// starts with "256". A name that does not fit returns 0 at once.
int bmpsrc::pickfor(varpath* out, int colourbits) const
{
    if (variants == 2 && colourbits > 23) {
        if (!file64k(out))
            return 0;
        if (out->exists())
            return 1;
    }
    if (variants >= 1 && colourbits >= 8) {
        if (!file256(out))
            return 0;
        if (out->exists())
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

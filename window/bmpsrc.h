// The picture source: a stored record naming a bitmap file with up to two
// colour-depth variants (pict.bmp, pict256.bmp, pict64k.bmp), of which the
// one that fits the display is picked.
#pragma once

#include "bstrm.h"
#include "fpath.h"

class iflist;

class bmpsrc : public strmsrc {
public:
    bmpsrc() : variants(0), file("c:\\pict.bmp") {}
    // Variants and file; fails also for variants outside 0..2.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    int has256() const { return variants >= 1; }
    int has64k() const { return variants >= 2; }
    int basefile(varpath* out) const { return out->set(file.get()); }
    int file256(varpath* out) const;
    int file64k(varpath* out) const;
    // The variant for the display's colour depth that exists, else the base file.
    int pick(varpath* out) const;
    int pickfor(varpath* out, int colourbits) const;
    void copy(const bmpsrc& o);
    // Append an install file for the base file and each declared variant;
    // 0 when one cannot be made. It lives with the document's file records.
    int addfiles(iflist* list) const;

    int variants;               // 0, 1 or 2
    stcpath file;
};

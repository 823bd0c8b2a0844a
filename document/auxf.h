// Auxiliary files: extra files that travel with the installer.
#pragma once

#include "bstrm.h"
#include "fpath.h"
#include "iflist.h"

class auxf : public strmsrcfix {
public:
    auxf() : target("filename.exe"), source("c:\\filename.exe") {}
    int assign(const auxf& other);
    strmsrc** fieldtable() override;

    int compress = 1;
    stcpath target;         // the name in the package
    stcpath source;         // the file on the author's machine
};

class afnode : public auxf {
public:
    slnode link;
};

// The document's auxiliary files and the install files derived from them.
class aflist : public sl<afnode>, public fileowner, public strmsrc {
public:
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }
    // Its install-file list, then the nodes.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    // Deep copy of the nodes; the install files are left empty.
    int copy(const aflist& other);

    iflist files;
};

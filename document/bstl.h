// Build styles: how and where a package is made.
#pragma once

#include "filetime.h"
#include "floc.h"
#include "fpath.h"

// The description and label of one diskette.
class diskd : public strmsrc {
public:
    diskd();
    int assign(const diskd& other);
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    dstring description;
    dstring label;
};

class ddnode : public diskd {
public:
    slnode link;
};

class ddlist : public sl<ddnode>, public strmsrc {
public:
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    int copy(const ddlist& other);
};

// Disk type 0 hard drive, 1 diskettes; file time mode 0 copy from source,
// 1 time of creation, 2 explicit; compiler 0 none, 1 and 2.
class bstl : public fileowner, public strmsrc {
public:
    bstl();
    bstl(const bstl&) = delete;
    bstl& operator=(const bstl&) = delete;
    // The settings, not the own files or the locations.
    int assign(const bstl& other);
    // First disk + disk count of the last location; 0 without locations.
    int disksused() const;

    // The installer and the language support files of the document.
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }
    int isforstyle(bstl* style) override { return style == this; }

    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    int floppy = 0;                 // 0 drive A to 25 drive Z
    int disktype = 0;
    int timemode = 0;
    int clustersize = 512;
    int clusterentries = 9;
    int rootentries = 223;
    int clusters = 2847;
    int compiler = 0;
    int selfextract = 0;
    iflist files;
    fllist locations;
    ddlist disks;
    dstring name = "New Build Style";
    stcpath rundir;
    stcpath userdir;
    stcpath tempdir;
    filetime explicittime;
};

class bsnode : public bstl {
public:
    slnode link;
};

class bslist : public sl<bsnode>, public strmsrc {
public:
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

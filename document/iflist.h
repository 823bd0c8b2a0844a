// References to file records: what each file owner hands to the build.
#pragma once

#include "distf.h"
#include "transl.h"

// A reference to a file record; every record operation is forwarded. Its
// stored form is the record's index in the designated distinct-file list.
class indf : public dfabs, public strmsrc {
public:
    indf() {}
    explicit indf(distf* f) : file(f) {}
    int isaux() const override { return file->isaux(); }
    int iscompressed() const override { return file->iscompressed(); }
    int isprecompressed() const override { return file->isprecompressed(); }
    void setaux(int v) override { file->setaux(v); }
    void setcompressed(int v) override { file->setcompressed(v); }
    void setprecompressed(int v) override { file->setprecompressed(v); }
    void setorigsize(uint32_t n) override { file->setorigsize(n); }
    void setcompsize(uint32_t n) override { file->setcompsize(n); }
    int localpath(varpath* out) const override { return file->localpath(out); }
    int archivename(varpath* out) const override { return file->archivename(out); }
    int setlocalpath(const abspath& p) override { return file->setlocalpath(p); }
    int setarchivename(const abspath& p) override { return file->setarchivename(p); }
    uint32_t origsize() const override { return file->origsize(); }
    uint32_t compsize() const override { return file->compsize(); }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    distf* file = nullptr;
};

class ifnode : public indf {
public:
    ifnode() {}
    explicit ifnode(distf* f) : indf(f) {}
    slnode link;
};

// An owner's install files; owns the references, never the records.
class iflist : public sl<ifnode>, public strmsrc {
public:
    // Empty this list, then append a new reference to each record of from.
    int copyrefs(const iflist& from);
    // Append a new reference to f; 0 when memory runs out.
    int add(distf* f);
    // Re-point the reference to old at nw; a check report when none points at old.
    void swapfile(distf* old, distf* nw);
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A new file record with the defaults and a new reference to it (the record
// belongs to nobody until a location update takes it into its list).
int newifnode(ifnode** ref, dfnode** rec);

// Translates between file records and their stored indexes; the document
// designates its distinct-file list before the project file is read or written.
typedef transl<distf, dflist> dftransl;

extern dftransl dfxl;

class bstl;

// Every object that needs files in the package.
class fileowner {
public:
    virtual ~fileowner() {}
    // With rebuild, remake the own install files; then out = references to them.
    virtual int getfiles(iflist* out, int rebuild) = 0;
    // Re-point the own reference to old at nw.
    virtual void swapfile(distf* old, distf* nw) = 0;
    // Whether the owner's files belong to the style; only a style says no.
    virtual int isforstyle(bstl* style) { (void)style; return 1; }
};

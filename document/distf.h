// File records of a build: one distinct file of the package each.
#pragma once

#include <stdint.h>
#include "bstrm.h"
#include "fpath.h"
#include "sllist.h"

// What every file record answers; references forward all of it.
class dfabs {
public:
    virtual ~dfabs() {}
    virtual int isaux() const = 0;
    virtual int iscompressed() const = 0;
    virtual int isprecompressed() const = 0;
    virtual void setaux(int v) = 0;
    virtual void setcompressed(int v) = 0;
    virtual void setprecompressed(int v) = 0;
    virtual void setorigsize(uint32_t n) = 0;
    virtual void setcompsize(uint32_t n) = 0;
    virtual int localpath(varpath* out) const = 0;
    virtual int archivename(varpath* out) const = 0;
    virtual int setlocalpath(const abspath& p) = 0;
    virtual int setarchivename(const abspath& p) = 0;
    virtual uint32_t origsize() const = 0;
    virtual uint32_t compsize() const = 0;
};

// One file of a build.
class distf : public dfabs, public strmsrcfix {
public:
    distf() {}
    int isaux() const override { return aux; }
    int iscompressed() const override { return compressed; }
    int isprecompressed() const override { return precompressed; }
    void setaux(int v) override { aux = v; }
    void setcompressed(int v) override { compressed = v; }
    void setprecompressed(int v) override { precompressed = v; }
    void setorigsize(uint32_t n) override { osize = n; }
    void setcompsize(uint32_t n) override { csize = n; }
    int localpath(varpath* out) const override { return out->set(local.get()); }
    int archivename(varpath* out) const override { return out->set(archive.get()); }
    int setlocalpath(const abspath& p) override { return local.set(p.get()); }
    int setarchivename(const abspath& p) override { return archive.set(p.get()); }
    uint32_t origsize() const override { return osize; }
    uint32_t compsize() const override { return csize; }
    strmsrc** fieldtable() override;

    // Same local path and archive name (ignoring case) and same compression.
    int equals(const distf& other) const;
    const char* localtext() const { return local.get(); }
    const char* archivetext() const { return archive.get(); }

    int aux = 0;
    int compressed = 1;
    int precompressed = 0;
    uint32_t osize = 0;
    uint32_t csize = 0;
    dynpath local;
    dynpath archive;
    int mark = 0;           // scratch of the location update, not stored
};

class dfnode : public distf {
public:
    slnode link;
};

// The distinct files of the build; owns its records.
class dflist : public sl<dfnode>, public strmsrc {
public:
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

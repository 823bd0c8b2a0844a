// Disk emulation: whether the next byte still fits on the diskette being
// filled, answered from a model of its FAT file system (clusters used, a
// root directory of fixed size, and the tree of directories and files made
// so far) without touching the disk.
#pragma once

#include <stdint.h>

#include "dstring.h"
#include "fpath.h"
#include "sllist.h"

class emuentry {
public:
    virtual ~emuentry() {}
    virtual int isdir() const = 0;
    dstring name;
    slnode link;
};

typedef sl<emuentry> emulist;

class emufile : public emuentry {
public:
    int isdir() const override { return 0; }
    unsigned total = 0;                 // bytes written so far
};

class emudir : public emuentry {
public:
    int isdir() const override { return 1; }
    emulist entries;
};

class diskemul {
public:
    enum { failed = 0, nocluster = 1, rootfull = 2, clash = 3, created = 4, existed = 5 };

    // The geometry must have a nonzero cluster size and entries per cluster
    // (valid() says so); an emulator without one reports everything full.
    diskemul(int totalclusters, unsigned clustersize, unsigned entriespercluster,
             unsigned rootentries);
    ~diskemul();
    static int validgeometry(int totalclusters, unsigned clustersize,
                             unsigned entriespercluster, unsigned rootentries);
    int valid() const;

    void start(const char* folder);
    void reset();
    int open(const char* path, int file, int truncate);
    int reserve(unsigned n);
    void close(int keep);
    int takecluster();
    int full() const;
    int nospace() const;
    int64_t freeclusters() const;
    int64_t freebytes() const;

    emufile* current;
    unsigned clustersize;
    int clustersused;
    unsigned entriespercluster;
    unsigned rootentries;
    int totalclusters;
    emulist root;
    stcpath base;

private:
    int64_t clustersof(unsigned bytes) const;
    diskemul(const diskemul&) = delete;
    diskemul& operator=(const diskemul&) = delete;
};

int nameentries(const char* name);
int direntries(const emulist& list);
int isshortname(const char* name);
int isshortchar(char c);

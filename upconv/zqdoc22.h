// The project file of the older 2.2 format (magic 210), read whole into an
// in-memory old document that the upgrade turns into a current project.
// Nothing writes this format.
#pragma once

#include <stdint.h>
#include <vector>
#include "dstring.h"
#include "fpath.h"
#include "sllist.h"

// The base of every old record: a node of a list whose link lives in it.
class slnodec22 {
public:
    virtual ~slnodec22() {}
    slnode link;
};

// A list of old records of one class; owns them.
template<class T>
class sl22 : public sl<slnodec22> {
public:
    typedef sl<slnodec22> base;
    T* first() const { return static_cast<T*>(base::first()); }
    T* last() const { return static_cast<T*>(base::last()); }
    static T* next(const T* it) { return static_cast<T*>(base::next(const_cast<T*>(it))); }
    void insertafter(T* prev, T* it) { base::insertafter(prev, it); }
};

// A file entry of the install script: 0 install, 1 rename, 2 delete, 3 backup.
class fdesc : public slnodec22 {
public:
    enum { install = 0, rename = 1, remove = 2, backup = 3 };
    int kind = 0;
    dstring condition;
    // install: disk, preparation, transfer, don't undo, create mode, font,
    // (kept), comparison, (kept)
    int ints[9] = {};
    dstring source;         // at most 259 characters
    dstring texts[5];       // description, source dir, target dir, source name, target name
    // rename: old dir, new dir, old name, new name; delete and backup: dir, name
    dstring dir, newdir, name, newname;
};

class idesc : public slnodec22 {
public:
    int icon = 0;
    dstring item, group, cmdline, iconpath, workdir;
};

class edesc : public slnodec22 {
public:
    int mode = 0;
    dstring file, section, entry, value;
};

class rdesc : public slnodec22 {
public:
    int root = 0;           // 0 HKCR, 1 HKCU, 2 HKLM, 3 HKU
    dstring key, name;
    int type = 1;           // the registry's own numbering
    dstring value;
};

class tdesc : public slnodec22 {
public:
    int x = 0, y = 0, h = 0, w = 0, effect = 0, bold = 0, italic = 0;
    dstring text, font;
    uint32_t colour = 0;
};

// A script record: a type and the frame the type carries.
class vdesc : public slnodec22 {
public:
    int type = 0;
    dstring condition;
    std::vector<int> ints;
    std::vector<dstring> texts;
    int text(int n, dstring* out) const;       // 1-based; 0 when absent
};

class ddesc : public slnodec22 {
public:
    dstring text;
};

class kdesc : public ddesc {};

class cdesc : public slnodec22 {
public:
    enum { files = 0, items, inis, regs, subs, nlists };
    int leaf = 1, exclusive = 0, expanded = 0;
    dstring name, description, preselected, enabled;
    std::vector<int> index[nlists];            // checked against their lists
};

class adesc : public slnodec22 {
public:
    int uncompressed = 0;
    dstring target, source;
};

class zqdoc22 {
public:
    enum { magic = 210 };
    enum { readok = 0, readbad = 1, readnomem = 2 };

    zqdoc22() {}
    zqdoc22(const zqdoc22&) = delete;
    zqdoc22& operator=(const zqdoc22&) = delete;

    // readok when the whole file was read and every value and reference is
    // in range; readbad when it cannot be opened, is not of this format, is
    // short or holds a bad value; readnomem when memory ran out. What was
    // read stays, with valid 0.
    int read(const char* path);
    void clear();

    int valid = 0;
    stcpath path;
    int header[15] = {};    // by the layout's row numbers 1 to 14; row 2 in head2
    int head2[4] = {};
    dstring configsys, kept, appname, autoexec;
    sl22<fdesc> filelist;
    sl22<idesc> items;
    sl22<edesc> inis;
    sl22<rdesc> regs;
    sl22<tdesc> texts;
    sl22<vdesc> script;
    sl22<ddesc> dialogs;
    sl22<kdesc> labels;
    sl22<cdesc> components;
    sl22<adesc> aux1;
    sl22<adesc> aux2;

    int endmode() const { return header[3]; }
    int callsetup() const { return head2[1]; }
};

// "Install a file" (type 3): files of the author's machine that go into the
// package and are copied to the target machine. The local path names one file
// or, when it begins with "+", a pattern list that expands to many.
#pragma once

#include "event.h"
#include "fpath.h"

// One local file of an expansion.
class lfnode {
public:
    stcpath path;           // at most 259 characters
    slnode link;
};

class lflist : public sl<lfnode> {
public:
    int copy(const lflist& from);           // 0 when memory runs out
    int samepaths(const lflist& other) const; // same count, equal paths in order
};

// One entry of a pattern list: "+" includes, "-" excludes, a doubled sign
// searches subdirectories too; the pattern runs to the next sign or the end.
// Null when the text does not begin with a sign (the end of the list), else
// where the next entry begins.
const char* parsewild(const char* text, dstring* pattern, int* include, int* recursive);

class evfile : public event {
public:
    evfile() { compdep = 1; }
    int typeid_() const override { return 3; }
    int helpid() const override { return 5; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;

    // Expand the local path again; 1 when the local files changed. A failure
    // shows an error box and keeps the old local files.
    int autoupdate() override;
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }

    // The local files the local path names; 0 when memory runs out or a
    // pattern or a found path does not fit a path object, with the text at
    // fault in bad when given.
    int expand(lflist* out, dstring* bad = nullptr);

    int tsmode = 0;         // 0 "Copy from source", 1 "Time of creation"
    int prep = 0;           // 0 "Compress", 1 "Copy", 2 "None"
    int xfer = 0;           // 0 "Decompress", 1 "Copy"
    // 0 "None", 1 "Only overwrite", 2 "Never overwrite", 3 "Version Info",
    // 4 "INI version", 5 "Time stamp", 6 "File size".
    int cmp = 0;
    int pending = 0;        // 0 "Avoid", 1 "Don't avoid", 2 "Don't allow"
    int cmpop = 0;          // 0 ">", 1 ">=", 2 "==", 3 "!=", 4 "<", 5 "<="
    int create = 0;         // 0 "Create", 1 "Append"
    int font = 0;
    int shared = 0;
    int ole2 = 0;
    int hidden = 0;
    int system = 0;
    int readonly = 0;
    iflist files;           // what the event hands to the build
    lflist locals;          // the expansion of the local path
    dstring local = "c:\\filename";
    dstring note;           // the author's description of the file
    dstring srcdir = "$s";
    dstring tgtdir = "$i";
    dstring srcname = "filename";
    dstring tgtname = "filename";

private:
    enum { nints = 13, ntexts = 6 };
    void ints(int* p[nints]);           // in file order
    void texts(dstring* p[ntexts]);     // in file order
};

// Whether a pattern list says what its author meant: a sign ends a pattern,
// so a path holding "+" or "-" would silently name other files. The first
// pattern must end in a file pattern, and a later one without wildcards must
// name a file below the first pattern's directory. 0 with the pattern at
// fault in bad; a single path is always sound.
int patternssound(const char* text, dstring* bad);

// Whether the project can hold the local path: every path its expansion
// makes fits a path object, and a pattern list is sound. 0 with the message
// for the author.
int localsound(const char* text, dstring* message);

// The check of a typed local path: at least one character, and sound.
class davalid;
davalid* makelocalcheck();

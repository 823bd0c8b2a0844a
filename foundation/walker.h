// The directory walker: visits the entries of a directory tree, or searches a
// tree for files matching a pattern, pumping messages between its steps. A
// callback answering 0 stops the walk. Walks never descend into a reparse
// point (a junction or a symbolic link): it is visited as an entry only.
#pragma once

#include "fpath.h"

class enumfile {
public:
    virtual ~enumfile() {}
    virtual int onentry(const abspath& path, int isdir); // ondir or onfile
    virtual int onfile(const abspath& path);
    virtual int ondir(const abspath& path);
    virtual int cancontinue();

    // With recursive set a directory's contents come before the directory.
    // 0 for a missing directory or when a callback stopped the walk.
    int walk(const abspath& dir);
    // A pattern such as c:\src\*.c; traces go to the check log "c:\search.log"
    // for the time of the search.
    int search(const abspath& pattern);

    int recursive = 0;
private:
    int proceed();              // pump, ask cancontinue, pump again
};

// Deletes what it visits: files, and directories with their trees.
class rmvisitor : public enumfile {
public:
    int onfile(const abspath& path) override;
    int ondir(const abspath& path) override;
};

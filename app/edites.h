// The INI Entries editor: the script's events that set an INI entry, and the
// import of an existing INI file's entries as new events.
#pragma once

#include "edtable.h"
#include "edview.h"

class edites : public edtable {
public:
    enum { idimport = 107, nitems = 5 };

    edites();
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    int eventtype() override { return 5; }
    int markerkind() override { return 37; }
    int helptopic() override { return 21; }
    const char* linetext(event* e) override;

    // Ask for an INI file and append its entries.
    void import();
    // Append the entries of this file in one edit: 0 when it could not be
    // read or memory ran out, and nothing changed.
    int importfile(const char* path);
};

extern edites entriesdlg;
extern edview entriesview;

// The Files editor: the install-file events of the script, their fields,
// and files and directories dragged from the shell, each becoming a new
// install-file event.
#pragma once

#include "edtable.h"
#include "edview.h"

#include <shellapi.h>

class editfs : public edtable {
public:
    enum { idimport = 102, idfinddup = 103, nitems = 19 };

    editfs();
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    int eventtype() override { return 3; }
    int markerkind() override { return 33; }
    int helptopic() override { return 5; }
    void createcontrols() override;
    void destroycontrols() override;
    const char* linetext(event* e) override;

    // The shell's files dropped on the dialog: new events where they fell,
    // their lines selected. The drop is finished in every case.
    void dropfiles(HDROP drop);
};

// A new install-file event for a dropped path (a directory stands for every
// file below it); null when memory runs out, or with the message in refused
// when the project cannot hold the local path it makes.
class dstring;
event* droppedfile(const char* path, dstring* refused);

// The reader of the dropped names (DragQueryFileA); a test may read them
// its own way.
extern UINT(WINAPI* dragquery)(HDROP, UINT, LPSTR, UINT);

extern editfs filesdlg;
extern edview filesview;

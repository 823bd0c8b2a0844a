// "Install uninstaller" (type 41): puts the uninstaller on the target machine
// and hands its support files to the build.
#pragma once

#include "event.h"
#include "fpath.h"

class evuninst : public event {
public:
    int typeid_() const override { return 41; }
    int helpid() const override { return 12; }
    const char* summary() override;
    void copyfrom(const event* other) override;
    int savefields(obstrm* s) override;
    int loadfields(ibstrm* s) override;

    // The mover program from the builder's directory and, when one is named,
    // the author's uninstaller library.
    int getfiles(iflist* out, int rebuild) override;
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }

    iflist files;
    int msgdlg = 1;         // display the message dialog
    dstring target = "$i\\uninst";
    dstring group = "Group";
    dstring icon = "$i\\uninst\\zqmain.exe";
    dstring merge = "1";    // whether to merge the logs
    stcpath userlib;        // at most 259 characters; a longer one in a file is invalid
};

// The MDI frame of quarn: the menu, the title, the enabling of the commands
// and the command switch that routes each command to its owner.
#pragma once

#include "mdi.h"

class mainframe : public mdiframe {
public:
    int createframe();          // 1 when the frame and its MDI client exist
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override { return framehandle(msg, wp, lp); }
    LRESULT framehandle(UINT msg, WPARAM wp, LPARAM lp);
    int framecommand(int id);   // 1 when the id was a command of the frame
    void initmenu();
    void settitle();
    void aboutbox();
    // The submenu at a top-level position, past a maximized child's system menu.
    HMENU submenu(int pos);
};

extern mainframe appframe;

// The one check whether a command may run now: the menu greys what it
// refuses, and the command switch and "-m" run nothing it refuses.
int cmdallowed(int id);

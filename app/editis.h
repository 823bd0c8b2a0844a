// The PM Items editor: the script's events that make a program-manager item.
#pragma once

#include "edtable.h"
#include "edview.h"

class editis : public edtable {
public:
    enum { nitems = 7 };

    editis();
    int eventtype() override { return 4; }
    int markerkind() override { return 35; }
    int helptopic() override { return 16; }
    const char* linetext(event* e) override;
};

extern editis itemsdlg;
extern edview itemsview;

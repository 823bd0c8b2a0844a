// The Registration Keys editor: the script's events that set a registry
// value, edited through the registry-value part that the Events editor's
// page of the kind uses too, and the import of an exported registry file.
#pragma once

#include "dlgevft.h"
#include "edview.h"
#include "setregmx.h"

struct regimported;

class editrs : public dlgevft {
public:
    enum { idimport = 107 };

    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    int eventtype() override { return 6; }
    int markerkind() override { return 39; }
    int helptopic() override { return 22; }
    void createcontrols() override;
    void destroycontrols() override;
    int bind(event* e, lecctl** controls, lecval** values) override;
    const char* linetext(event* e) override;
    void enablecontrols(int on) override;

    // Ask for a .reg file and append its values.
    void import();
    // Convert this file with this converter program and append what it
    // brought in one edit; what went wrong is shown. 1 when events came.
    int importfile(const char* converter, const char* regfile);

    setregmx mx;
};

extern editrs regkeysdlg;
extern edview regkeysview;

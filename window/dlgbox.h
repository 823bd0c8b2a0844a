// The dialog base, modal and modeless: templates from the resource module,
// the 3-D look where the shell has it, one common dialog procedure.
#pragma once

#include "wndobj.h"

// The module dialog templates and icons come from; by default the program's
// own (the program instance, for classes and indirect creation, is appinst()).
HINSTANCE resmodule();
void setresmodule(HINSTANCE h);

int dlgunitsx(int n);
int dlgunitsy(int n);

class dlgbox : public abswndobj {
public:
    dlgbox() : reserved(0), wnd(0) {}
    ~dlgbox() override;
    HWND hwnd() const override { return wnd; }
    virtual INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) = 0;

    // Modal, owned by the owner stack's top or by the given window: the value
    // given to EndDialog, -1 when the dialog could not be made.
    int run(const char* name);
    int runowned(HWND owner, const char* name);
    // Modeless, not shown unless the template is visible: 1 when the dialog
    // exists, 0 when the template is missing or creation failed.
    int create(const char* name);
    int createowned(HWND owner, const char* name);

    // A new[] copy of a dialog template, null when missing.
    static char* loadtemplate(const char* name, int* length);
    static INT_PTR CALLBACK dlgproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

    int reserved;
    HWND wnd;       // between WM_INITDIALOG and WM_DESTROY
};

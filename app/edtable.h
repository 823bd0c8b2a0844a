// The list editors whose form is one table of items (Files, PM Items, INI
// Entries): the table's controls bound to the dialog, each selected event's
// fields paired with them, all of them enabled with the controls page.
#pragma once

#include "dlgevft.h"

class edtable : public dlgevft {
public:
    // The check that names the module and line when a wrong kind is bound.
    edtable(const evitem* table, int n, const char* module, int line)
        : items(table, n), mod(module), ln(line) {}

    void createcontrols() override { items.bindctls(wnd); }
    void destroycontrols() override { items.unbind(); }
    int bind(event* e, lecctl** controls, lecval** values) override;
    void enablecontrols(int on) override;

    evitems items;
    const char* mod;
    int ln;
};

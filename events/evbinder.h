// Control binders: the form controls of the multi-selection manager, each
// around one data-aware control that a page binds to a dialog item when its
// template is shown.
#pragma once

#include "lecmgr.h"

class evbinder : public lecctl {
public:
    // The embedded control, for the page to bind.
    virtual dactl* control() = 0;

    void load(lecval* v) override;
    void setdirty(int flag) override;
    void setpage(lecpage* p) override { pg = p; }
    int modified() override { return bound && bound->dirty(); }
    int commit() override { return bound ? bound->commit() : 1; }
    int command(UINT msg, WPARAM wp, LPARAM lp) override;
    lecpage* page() override { return pg; }
    // Bind the embedded control to a dialog item; it is the bound one then.
    void bindto(HWND host, int id, davalid* v);

    dactl* bound = 0;
    lecpage* pg = 0;
};

template<class C>
class lecbinder : public evbinder {
public:
    dactl* control() override { return &ctl; }
    C ctl;
};

typedef lecbinder<daedit> lecedit;
typedef lecbinder<dacombo> leccombo;
typedef lecbinder<dacheck> leccheck;
typedef lecbinder<dacolor> leccolour;

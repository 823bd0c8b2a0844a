// The "Edit Text Lines" dialog: a multi-line text edited in place.
#pragma once

#include "dlgbox.h"
#include "dstring.h"

class editlines : public dlgbox {
public:
    // 0 after "&OK" (the text replaced by the edited one), 1 when cancelled,
    // 2 when the dialog could not run. Null caption and prompt keep the
    // template's.
    int run(HWND owner, dstring* text, const char* caption = 0, const char* prompt = 0);
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    int helpctx = 0;
    const char* caption = 0;
    const char* prompt = 0;
    wndobj edit;
    dstring text;
};

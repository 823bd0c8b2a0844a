// The one-line prompt "DLGSTR": a caption, a label and one edit over a
// dstring, with an optional "&Help".
#pragma once

#include "dlgbox.h"
#include "dactl.h"

class dlgstr : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    // 1 for OK (the text then holds the edit's content).
    int runon(dstring* text);

    const char* caption = 0;    // null: the template's "Title"
    const char* label = 0;      // null: the template's "Message:"
    int helpctx = -1;           // -1: no Help button
    dstring* target = 0;
    daedit edit;
};

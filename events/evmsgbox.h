// "Display a message box" (type 11): a message box with the author's text.
#pragma once

#include "evrecord.h"

class evmsgbox : public evrecord {
public:
    int typeid_() const override { return 11; }
    int helpid() const override { return 34; }
    const char* summary() override;
    int fields(evfields* f) override;

    int help = 0;           // context help id
    dstring prompt = "line1\r\nline2\r\nline3\r\nline4\r\nline5";
};

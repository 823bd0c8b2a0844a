// Key subclasses of list boxes: keys turned into commands posted to a target.
#pragma once

#include "subclr.h"

// Insert and Delete post the insert and delete commands; typed characters
// are swallowed (no type-ahead).
class insdelsub : public subclr {
public:
    int attach(HWND dlg, int item, HWND target, int insid, int delid);
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;

    int insid = 0;
    int delid = 0;
    wndobj target;
};

// Ctrl+X, Ctrl+C and Ctrl+V post the cut, copy and paste commands.
class clipsub : public subclr {
public:
    int attach(HWND dlg, int item, HWND target, int cutid, int copyid, int pasteid);
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;

    int cutid = 0;
    int copyid = 0;
    int pasteid = 0;
    wndobj target;
};

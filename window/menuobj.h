// A menu handle with the enabling helpers.
#pragma once

#include <windows.h>

class menuobj {
public:
    menuobj(HMENU h = 0) : menu(h) {}
    void enable(int id, int on);
    void enablepos(int pos, int on);
    void enableall(int on);
    void clear();               // every item deleted

    HMENU menu;
};

/*
 * Keeps count one past the top, so items[count - 1] is the current owner.
 */
#include "ownerstack.h"

ownerstack appowners;

void ownerstack::push(HWND h)
{
    if (count < maxitems)
        items[count++] = h;
}

void ownerstack::pop()
{
    if (count)
        items[--count] = 0;
}

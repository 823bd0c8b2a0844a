// What the list editors of components, user dialogs, controls, auxiliary
// files and the screen designer's pages share.
#pragma once

#include "dactl.h"

#include <new>

// A new node at position at, a copy of model when there is one; null when
// memory runs out (the list is then unchanged).
template<class N, class L>
N* cloneinto(L* list, int at, const N* model)
{
    N* n = new (std::nothrow) N;
    if (!n)
        return nullptr;
    if (model && !n->assign(*model)) {
        delete n;
        return nullptr;
    }
    list->insertat(at, n);
    return n;
}

// Unlink the node at i from the list and free it.
template<class L>
void deleteat(L* list, int i)
{
    auto* n = list->nodeat(i);
    list->removeat(i);
    delete n;
}

// Validators: a text of min to max characters, a path of min characters, a
// whole number of at least min.
davalid* textlenvalid(int min, int max = INT_MAX);
davalid* pathvalid(int min);
davalid* intvalid(int min = INT_MIN);

// The open-file dialog over the owner; the chosen path goes into the control,
// which counts as modified. 1 when a file was chosen.
int browseinto(HWND owner, dactl* c, const char* title, const char* filter, const char* defext);

// Commit every control of the group but one, whose modified state stays.
int commitallbut(dagroup* g, dactl* except);

// An editable combo box: its text is the value; entering it says CBN_SETFOCUS.
class dacomboedit : public daedit {
public:
    int focuscode() const override { return CBN_SETFOCUS; }
};

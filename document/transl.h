// Stored references are list indexes. A translator is pointed at one list
// while the project file is read or written; it walks the list once and
// keeps the positions, so translating every reference stays linear.
#pragma once

#include <unordered_map>
#include <vector>
#include "check.h"

template<class T, class L> class transl {
public:
    void designate(L* l)
    {
        list = l;
        byindex.clear();
        byitem.clear();
    }
    L* designated() const { return list; }

    // -1 and the list's check report when the item is not in the list.
    int indexof(const T* item)
    {
        refresh();
        auto it = byitem.find(item);
        if (it == byitem.end()) {
            check("SLLIST", 40, 0);
            return -1;
        }
        return it->second;
    }

    // Null and the list's check report outside the list.
    T* at(int i)
    {
        refresh();
        if (i < 0 || i >= (int)byindex.size()) {
            check("SLLIST", 149, 0);
            return nullptr;
        }
        return byindex[i];
    }

private:
    // A list that grew or shrank since is walked again.
    void refresh()
    {
        if (!list || (int)byindex.size() == list->count())
            return;
        byindex.clear();
        byitem.clear();
        int i = 0;
        for (auto* p = list->first(); p; p = list->next(p), i++) {
            byindex.push_back(p);
            byitem[p] = i;
        }
    }

    L* list = nullptr;
    std::vector<T*> byindex;
    std::unordered_map<const T*, int> byitem;
};

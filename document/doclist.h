// The stored form of the document's lists: a 4-byte count, then the items.
#pragma once

#include <new>
#include "bstrm.h"
#include "sllist.h"
#include "rdcount.h"

// Empty the list, then read count items of at least minbytes each (a count
// that cannot fit in what remains fails before anything is made). The items
// read before a failure stay.
template<class T> int readlist(ibstrm* s, sl<T>& list, int minbytes)
{
    list.clear();
    int n;
    if (!readcount(s, &n, minbytes))
        return 0;
    T* prev = nullptr;
    for (int i = 0; i < n; i++) {
        T* item = new (std::nothrow) T;
        if (!item)
            return 0;
        if (!item->read(s)) {
            delete item;
            return 0;
        }
        list.insertafter(prev, item);
        prev = item;
    }
    return 1;
}

template<class T> int writelist(obstrm* s, const sl<T>& list)
{
    if (!s->write4((uint32_t)list.count()))
        return 0;
    for (T* item = list.first(); item; item = list.next(item))
        if (!item->write(s))
            return 0;
    return 1;
}

// Empty `to`, then append a copy of each item of `from` made with the item's
// assign; 0 when memory runs out (the copies made so far stay).
template<class T> int copylist(sl<T>& to, const sl<T>& from)
{
    to.clear();
    T* prev = nullptr;
    for (T* item = from.first(); item; item = from.next(item)) {
        T* copy = new (std::nothrow) T;
        if (!copy)
            return 0;
        to.insertafter(prev, copy);
        prev = copy;
        if (!copy->assign(*item))
            return 0;
    }
    return 1;
}

// An owning intrusive list: the link lives in each item (member `link`), and
// emptying the list deletes the items. Walk it with first() and next().
#pragma once

template<class T> struct olink {
    T* next = nullptr;
};

template<class T> class olist {
public:
    olist() {}
    ~olist() { clear(); }
    olist(const olist&) = delete;
    olist& operator=(const olist&) = delete;

    int count() const { return n; }
    T* first() const { return head; }
    static T* next(const T* item) { return item ? item->link.next : nullptr; }

    // The item at i, or null past the end.
    T* nodeat(int i) const
    {
        if (i < 0)
            return nullptr;
        T* p = head;
        while (p && i-- > 0)
            p = p->link.next;
        return p;
    }
    T* last() const { return tail; }
    int indexof(const T* item) const
    {
        int i = 0;
        for (T* p = head; p; p = p->link.next, i++)
            if (p == item)
                return i;
        return -1;
    }
    // Link item after prev (at the front when prev is null).
    void insertafter(T* prev, T* item)
    {
        if (!prev) {
            item->link.next = head;
            head = item;
        } else {
            item->link.next = prev->link.next;
            prev->link.next = item;
        }
        if (!item->link.next)
            tail = item;
        n++;
    }
    void append(T* item) { insertafter(last(), item); }
    void insertat(int i, T* item) { insertafter(i > 0 ? nodeat(i - 1) : nullptr, item); }
    // Unlink the item after prev (the first when prev is null); null when none.
    T* removeafter(T* prev)
    {
        T* item = prev ? prev->link.next : head;
        if (!item)
            return nullptr;
        if (prev)
            prev->link.next = item->link.next;
        else
            head = item->link.next;
        if (item == tail)
            tail = prev;
        item->link.next = nullptr;
        n--;
        return item;
    }
    T* removeat(int i) { return i < 0 || i >= n ? nullptr : removeafter(i ? nodeat(i - 1) : nullptr); }
    // Unlink without deleting.
    T* remove(T* item)
    {
        T* prev = nullptr;
        for (T* p = head; p; prev = p, p = p->link.next)
            if (p == item)
                return removeafter(prev);
        return nullptr;
    }
    void clear()
    {
        while (head)
            delete removeafter(nullptr);
    }
    void swap(olist& other)
    {
        T* h = head; head = other.head; other.head = h;
        T* t = tail; tail = other.tail; other.tail = t;
        int c = n; n = other.n; other.n = c;
    }

private:
    T* head = nullptr;
    T* tail = nullptr;      // kept so that appending stays cheap
    int n = 0;
};

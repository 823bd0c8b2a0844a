// The singly linked list whose link lives inside each stored item, its typed
// layer, visitors, list savers and loaders, and the move and copy algorithms
// over index sets that the list editors use.
#pragma once

#include "bstrm.h"

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

// The link an item embeds for each list it can be stored in.
struct slnode {
    slnode* next = 0;
};

class slvisitor {
public:
    virtual ~slvisitor() {}
    virtual int visit(slnode* node) = 0;    // 0 stops the walk
};

// Steps of the index-set algorithms: 0 stops the algorithm.
class movseq {
public:
    virtual ~movseq() {}
    virtual int move(int from, int to) = 0;
};

class copyseq {
public:
    virtual ~copyseq() {}
    virtual int copy(int from, int to) = 0;
};

// Move (copy) the items of an ascending index set ended by -1 to a gap
// position; 1 when every step answered nonzero, else 0 at the first refusal
// (earlier steps stay done). The set is changed in place.
int moveset(movseq* m, int* set, int target);
int copyset(copyseq* c, int* set, int position);

// The base list: it never allocates or frees an item. Indexes from 0; a null
// prev in insertafter/removeafter stands for the place before the head.
class sllist {
public:
    sllist() {}
    sllist(const sllist&) = delete;
    sllist& operator=(const sllist&) = delete;

    int count() const { return cnt; }
    slnode* first() const { return head; }
    void swap(sllist& other);

    slnode* nodeat(int i) const;
    slnode* last() const;                   // null on an empty list
    int indexof(const slnode* node) const;  // -1 when not in the list
    void insertafter(slnode* prev, slnode* node);
    void append(slnode* node);
    void insertat(int i, slnode* node);
    void removeafter(slnode* prev);         // unlinks only; frees nothing
    void removeat(int i);
    // to is a gap in the numbering before the move: the node ends up in
    // front of the node now at to (count: at the end).
    void move(int from, int to);
    int movemany(int* set, int to);
    int visit(slvisitor* v);                // 0 when a visit answered 0

protected:
    int cnt = 0;
    slnode* head = 0;
};

// The movseq of a list.
class slmseq : public movseq {
public:
    explicit slmseq(sllist* l) : list(l) {}
    int move(int from, int to) override;
    sllist* list;
};

template<class T>
class sv {
public:
    virtual ~sv() {}
    virtual int visit(T* item) = 0;         // 0 stops the walk
};

// Writes one item of a list; each list supplies save.
template<class T>
class lsaver : public sv<T> {
public:
    explicit lsaver(obstrm* s = 0) : stream(s) {}
    int visit(T* item) override { return save(stream, item); }
    virtual int save(obstrm* s, T* item) = 0;
    obstrm* stream;
};

// Makes one item and reads it from the stream; null on failure.
template<class T>
class lloader {
public:
    virtual ~lloader() {}
    virtual T* make(ibstrm* s) = 0;
};

// The typed list: owns its items and deletes them when cleared or destroyed.
// link names the item's slnode member; a pointer to member (not offsetof)
// keeps this right for polymorphic item classes.
template<class T, slnode T::*link = &T::link>
class sl : public sllist {
public:
    sl() {}
    ~sl() { clear(); }

    static slnode* node(T* item) { return item ? &(item->*link) : 0; }
    static T* item(slnode* n)
    {
        return n ? reinterpret_cast<T*>(reinterpret_cast<char*>(n) - linkoffset()) : 0;
    }
    static T* next(T* item) { return item ? sl::item((item->*link).next) : 0; }

    T* first() const { return item(head); }
    T* nodeat(int i) const { return item(sllist::nodeat(i)); }
    T* last() const { return item(sllist::last()); }
    int indexof(T* it) const { return sllist::indexof(node(it)); }
    void insertafter(T* prev, T* it) { sllist::insertafter(node(prev), node(it)); }
    void append(T* it) { sllist::append(node(it)); }
    void insertat(int i, T* it) { sllist::insertat(i, node(it)); }
    void removeafter(T* prev) { sllist::removeafter(node(prev)); }

    // Unlink and delete every item, the first one each time.
    void clear()
    {
        while (head) {
            T* it = item(head);
            sllist::removeafter(0);
            delete it;
        }
    }

    // Turns nodes into items for a typed visitor.
    class forward : public slvisitor {
    public:
        explicit forward(sv<T>* t) : target(t) {}
        int visit(slnode* n) override { return target->visit(item(n)); }
        sv<T>* target;
    };

    int visit(sv<T>* v)
    {
        forward f(v);
        return sllist::visit(&f);
    }

    // The count as 4 raw bytes (short integers or not), then each item
    // through the saver; 0 at the first item that fails.
    int save(lsaver<T>* saver)
    {
        if (!saver->stream->write4((uint32_t)cnt))
            return 0;
        if (!cnt)
            return 1;
        return visit(saver);
    }

    // Replace the items by those read: 0 when the count or an item cannot
    // be read (the items read so far stay).
    int load(ibstrm* s, lloader<T>* loader)
    {
        clear();
        uint32_t n;
        if (!s->read4(&n) || n > INT_MAX)
            return 0;
        T* prev = 0;
        for (uint32_t i = 0; i < n; i++) {
            T* it = loader->make(s);
            if (!it)
                return 0;
            insertafter(prev, it);
            prev = it;
        }
        return 1;
    }

private:
    // Where the link lies inside T, measured on an address that holds no
    // object: only address arithmetic happens there, nothing is read.
    static ptrdiff_t linkoffset()
    {
        T* probe = reinterpret_cast<T*>(uintptr_t(alignof(T) * 64));
        return reinterpret_cast<char*>(&(probe->*link)) - reinterpret_cast<char*>(probe);
    }
};

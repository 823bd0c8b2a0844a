// The growable array of fixed-size elements: it starts in a buffer of its
// owner and moves to the heap when it outgrows it. Elements are moved as
// bytes, so they must be trivially copyable.
#pragma once

class varray {
public:
    // A negative initial capacity (or no initial buffer) counts as 0.
    varray(void* initial, int initialcap, int growth, int elementsize);
    ~varray();
    varray(const varray&) = delete;
    varray& operator=(const varray&) = delete;

    int count() const { return cnt; }
    int capacity() const { return onheap ? heapcap : initcap; }
    int elementsize() const { return size; }
    int isonheap() const { return onheap; }
    void* data() const { return onheap ? heap : initial; }

    // Slot i of the current storage; a position outside the capacity is
    // reported and answers null.
    void* at(int i) const;

    int targetsize() const;         // (growth + 100) x count / 100
    int resize(int a);
    int opengap(int i, int n);
    int insertat(int i, const void* element);
    void removeat(int i);
    int assign(const void* buffer, int n);
    void clear(int freeheap);

    // The heap block goes to the caller (free with delete[] of char).
    void* detach();
    // Take a block made with new char[n x element size] holding n elements.
    void adopt(void* block, int n);

private:
    int moveheap(int a);            // a fresh heap block of a elements

    char* heap = 0;
    char* initial;
    int cnt = 0;
    int size;
    int heapcap = 0;
    int initcap;
    int growth;
    int onheap = 0;
};

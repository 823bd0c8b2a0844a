// The typed growable array over varray; elements are sizeof(T) bytes.
#pragma once

#include "varray.h"

#include <type_traits>

template<class T>
class darray : public varray {
    static_assert(std::is_trivially_copyable<T>::value, "darray moves its elements as bytes");

public:
    explicit darray(T* initial = 0, int initialcap = 0, int growth = 25)
        : varray(initial, initialcap, growth, sizeof(T)) {}

    // A position outside the capacity is reported and reaches a scratch
    // element, never memory outside the array.
    T& operator[](int i)
    {
        void* p = at(i);
        if (p)
            return *(T*)p;
        static T scratch;
        scratch = T();
        return scratch;
    }
    T* data() const { return (T*)varray::data(); }

    // By value: the element may live in this array, whose storage can move.
    int insertat(int i, T v) { return varray::insertat(i, &v); }
    int append(T v) { return varray::insertat(count(), &v); }
    int assign(const T* items, int n) { return varray::assign(items, n); }
};

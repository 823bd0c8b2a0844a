// Texts of a given length for the string cases: letters in turn, so that a
// shifted or cut text shows.
#pragma once

#include <string>

inline std::string sampletext(int n)
{
    std::string s(n, 'a');
    for (int i = 0; i < n; i++)
        s[i] = (char)('a' + i % 26);
    return s;
}

// Shared pieces of the install tests: text files read and written whole,
// and the kinds of the entries a collecting log received.
#pragma once

#include <windows.h>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "opentries.h"
#include "sysprobe.h"

// A text file read and written in text mode ("<none>" when it is missing).
inline std::string readtext(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rt");
    if (!f)
        return "<none>";
    std::string s;
    int c;
    while ((c = fgetc(f)) != EOF)
        s += (char)c;
    fclose(f);
    return s;
}

inline void writetext(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wt");
    if (!f)
        return;
    fputs(text.c_str(), f);
    fclose(f);
}

// The type codes of a log's entries, in order.
inline std::vector<int> types(const oplist& log)
{
    std::vector<int> v;
    for (int i = 0; i < log.count(); i++)
        v.push_back(log.at(i)->type());
    return v;
}

template <class T> T* entry(const oplist& log, int i)
{
    return dynamic_cast<T*>(log.at(i));
}

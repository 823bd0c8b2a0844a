// Shared pieces of the install tests: reading the registry back with Wine's
// reg.exe, and the kinds of the entries a collecting log received.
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

struct regvalue {
    std::string type, data;
};

// What reg.exe lists for a key; found is false when it finds no key.
struct regquery {
    bool found = false;
    std::map<std::string, regvalue> values;
    explicit regquery(const std::string& key)
    {
        std::string out;
        found = runcapture("reg query \"" + key + "\"", &out) == 0;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("    ", 0) != 0)
                continue;
            size_t a = line.find("    ", 4), b = line.find("    ", a + 4);
            std::string name = line.substr(4, a - 4);
            regvalue v;
            v.type = line.substr(a + 4, b == std::string::npos ? std::string::npos : b - a - 4);
            v.data = b == std::string::npos ? "" : line.substr(b + 4);
            values[name] = v;
        }
    }
};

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

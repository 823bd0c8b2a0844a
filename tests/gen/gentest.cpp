/*
 * Collects error texts in one shared list and reads files back as bytes; record() must run before
 * errors() can show anything.
 */
#include "gentest.h"

#include "everror.h"
#include "testsupport.h"

namespace gt {

static std::vector<std::string> seen;

static void keep(const char* text)
{
    seen.push_back(text);
}

void record()
{
    setevreporter(keep);
    seen.clear();
}

const std::vector<std::string>& errors()
{
    return seen;
}

void clear()
{
    seen.clear();
}

std::string readtext(const std::string& path)
{
    std::vector<unsigned char> b = ts::readfile(path);
    std::string s;
    // Only a CR directly before an LF is dropped, so CR CR LF becomes CR LF and a lone CR stays.
    for (size_t i = 0; i < b.size(); i++)
        if (!(b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n'))
            s += (char)b[i];
    return s;
}

int crlfonly(const std::string& path)
{
    std::vector<unsigned char> b = ts::readfile(path);
    for (size_t i = 0; i < b.size(); i++)
        if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r'))
            return 0;
    // An empty file, or one whose last line is not ended, gives 0.
    return !b.empty() && b.back() == '\n';
}

std::string winpath(const std::string& unixpath)
{
    std::string s = "Z:" + unixpath;
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

}

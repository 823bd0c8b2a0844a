#include "pictures.h"
#include "shotlib.h"
#include "testsupport.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

void put16(std::vector<unsigned char>& b, int v)
{
    b.push_back((unsigned char)(v & 0xFF));
    b.push_back((unsigned char)((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& b, uint32_t v)
{
    put16(b, (int)(v & 0xFFFF));
    put16(b, (int)(v >> 16));
}

}

int makebitmap(const std::string& path, int width, int height, COLORREF colour)
{
    wt::image img;
    img.width = width;
    img.height = height;
    img.px.assign((size_t)width * height,
        (uint32_t)GetRValue(colour) << 16 | (uint32_t)GetGValue(colour) << 8 | GetBValue(colour));
    return wt::writebmp(img, path.c_str());
}

// The 22-byte placeable header with its bounds, the metafile header and the
// end record.
int makemetafile(const std::string& path, int width, int height)
{
    std::vector<unsigned char> b;
    put32(b, 0x9AC6CDD7);
    put16(b, 0);
    put16(b, 0);
    put16(b, 0);
    put16(b, width);
    put16(b, height);
    put16(b, 1440);
    put32(b, 0);
    int sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= b[i] | (b[i + 1] << 8);
    put16(b, sum);
    put16(b, 1);            // in a file
    put16(b, 9);            // header words
    put16(b, 0x300);
    put32(b, 9 + 3);        // words in all
    put16(b, 0);
    put32(b, 3);            // the largest record
    put16(b, 0);
    put32(b, 3);            // the end record
    put16(b, 0);
    return ts::writefile(path, b.data(), b.size());
}

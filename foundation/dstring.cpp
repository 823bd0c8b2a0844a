/*
 * Holds a text in a heap block of its own, with the length beside it. Empty strings share one
 * static byte instead of allocating, so release must tell that byte from a real block. Setting,
 * appending and reserving get the new block before they free the old one, so the text survives a
 * lack of memory.
 */
#include "dstring.h"
#include "instance.h"

#include <windows.h>
#include <ctype.h>
#include <new>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

static char emptytext[1] = { 0 };

dstring::dstring() : len(0), txt(emptytext) {}

dstring::dstring(int resid) : len(0), txt(emptytext)
{
    // A missing resource leaves the string empty, and a text over 255 bytes is cut.
    char buf[256];
    if (LoadStringA((HINSTANCE)appinst(), (UINT)resid, buf, sizeof buf) > 0)
        set(buf);
}

dstring::dstring(const char* text) : len(0), txt(emptytext)
{
    set(text);
}

dstring::dstring(const char* text, int* ok) : len(0), txt(emptytext)
{
    int r = set(text);
    if (ok)
        *ok = r;
}

dstring::dstring(const dstring& other) : len(0), txt(emptytext)
{
    set(other.txt);
}

dstring& dstring::operator=(const dstring& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

dstring::~dstring()
{
    release();
}

void dstring::release()
{
    if (txt && txt != emptytext)
        delete[] txt;
}

void dstring::init()
{
    len = 0;
    txt = emptytext;
}

int dstring::set(const char* text)
{
    if (!text)
        text = "";
    if (!*text) {
        release();
        init();
        return 1;
    }
    int n = (int)strlen(text);
    char* block = new (std::nothrow) char[n + 1];
    if (!block)
        return 0;
    // Copied before the release, since text may point into this string's own block.
    memcpy(block, text, n + 1);
    release();
    txt = block;
    len = n;
    return 1;
}

int dstring::printf(const char* format, ...)
{
    // Output over 1023 bytes is cut. The old text is replaced only after formatting, so it may be
    // one of the arguments.
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return set(buf);
}

int dstring::append(const char* text)
{
    if (!text || !*text)
        return 1;
    int n = (int)strlen(text);
    int have = txt ? len : 0;
    char* block = new (std::nothrow) char[have + n + 1];
    if (!block)
        return 0;
    if (have)
        memcpy(block, txt, have);
    // The n + 1 brings the terminator along: "ab" and "cd" fill a block of 5 bytes with length 4.
    memcpy(block + have, text, n + 1);
    release();
    txt = block;
    len = have + n;
    return 1;
}

int dstring::clear()
{
    return set("");
}

int dstring::assign(const dstring& other)
{
    if (this == &other)
        return 1;
    // One set, not clear then append: without memory the old text stays.
    return set(other.len ? other.txt : "");
}

int dstring::reserve(int n)
{
    if (n < 0)
        return 0;
    char* block = new (std::nothrow) char[n + 1];
    if (!block)
        return 0;
    // The old text is dropped and the length is n at once, while the bytes before the terminator
    // are still unset: the caller must fill them all.
    block[n] = 0;
    release();
    txt = block;
    len = n;
    return 1;
}

char* dstring::detach()
{
    char* block = txt;
    if (block == emptytext) {
        // The shared text is not the caller's to free: hand out a block of its own.
        block = new (std::nothrow) char[1];
        if (block)
            block[0] = 0;
    }
    // The block is now the caller's to free with delete[]; the null pointer keeps the destructor
    // away from it.
    txt = 0;
    len = 0;
    return block;
}

int dstring::adopt(char* block)
{
    // The string's own block may come back after being written to; releasing it would destroy the
    // text, so only the length is taken again.
    if (block && block == txt)
        return len = (int)strlen(block);
    release();
    if (!block) {
        init();
        return 0;
    }
    txt = block;
    len = (int)strlen(block);
    return len;
}

int dstring::isblank() const
{
    for (const char* p = txt; p && *p; p++)
        if (!isspace((unsigned char)*p))
            return 0;
    return 1;
}

int dstring::equals(const char* other) const
{
    return strcmp(txt ? txt : "", other ? other : "") == 0;
}

/*
 * Walks a text in place without changing it: line points at the current line and crlf at its end,
 * so the text must outlive the iterator.
 */
#include "crlfiter.h"

#include <string.h>

void crlfiter::begin(const char* text)
{
    line = text;
    crlf = text ? strstr(text, "\r\n") : 0;
}

void crlfiter::next()
{
    if (!line)
        return;
    if (!crlf) {
        line = 0;
        return;
    }
    // A text that ends with CR LF yields one more, empty line, so "a" plus CR LF counts as 2.
    line = crlf + 2;
    crlf = strstr(line, "\r\n");
}

void crlfiter::get(char* buffer, int size) const
{
    if (size <= 0)
        return;
    if (!line) {
        buffer[0] = 0;
        return;
    }
    size_t n = crlf ? (size_t)(crlf - line) : strlen(line);
    // One byte is kept for the terminator: size 4 cuts "abcdef" to "abc".
    if (n > (size_t)size - 1)
        n = (size_t)size - 1;
    memcpy(buffer, line, n);
    buffer[n] = 0;
}

int crlfiter::count(const char* text)
{
    int n = 0;
    crlfiter i;
    for (i.begin(text); i.more(); i.next())
        n++;
    return n;
}

int crlfiter::getline(const char* text, int n, char* buffer, int size)
{
    crlfiter i;
    for (i.begin(text); i.more() && n > 0; i.next())
        n--;
    if (!i.more() || n < 0)
        return 0;
    i.get(buffer, size);
    return 1;
}

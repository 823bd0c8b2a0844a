#include "fpath.h"

#include <string.h>

int copybounded(char* buffer, int size, const char* text)
{
    if (!text)
        text = "";
    size_t n = strlen(text);
    if (!buffer || size <= 0 || n >= (size_t)size)
        return 0;
    memmove(buffer, text, n + 1);
    return 1;
}

int stcpath::set(const char* text)
{
    return copybounded(buf, sizeof buf, text);
}

int borpath::set(const char* text)
{
    return copybounded(buf, cap, text);
}

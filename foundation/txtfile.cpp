/*
 * Moves text through one stdio stream: open picks the direction, readline or writeitem carries the
 * text, and flushclose ends it.
 */
#include "txtfile.h"
#include "fileclose.h"
#include "check.h"
#include "fpath.h"

#include <string.h>

int txtfile::open(const abspath& path, int forread)
{
    // A second open would lose the first file: report it and keep that one.
    check("TXTFILE", 13, file == 0);
    if (file)
        return 0;
    file = fopen(path.get(), forread ? "rt" : "wt");
    written = 0;
    return file != 0;
}

int txtfile::close()
{
    return flushclose(file);
}

int txtfile::readline(char* buffer, int size)
{
    if (!file || !buffer || size <= 0 || !fgets(buffer, size, file))
        return 0;
    size_t n = strlen(buffer);
    if (n > 0 && buffer[n - 1] == '\n')
        buffer[n - 1] = 0;
    return 1;
}

int txtfile::writeitem(const char* text)
{
    if (!file)
        return 0;
    // The separator is written before an item, so the file ends with its last item and not with a
    // newline.
    if (written && fputc('\n', file) == EOF)
        return 0;
    written = 1;
    return fputs(text ? text : "", file) != EOF;
}

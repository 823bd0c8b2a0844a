#include "bsfile.h"
#include "fileclose.h"

#include <stdio.h>

// A larger buffer than the C library's default: records are written field by
// field in small pieces.
enum { filebuf = 65536 };

static FILE* openfile(const char* path, const char* mode)
{
    FILE* f = fopen(path, mode);
    // The buffer has to be set before anything else is done with the new file.
    if (f)
        setvbuf(f, 0, _IOFBF, filebuf);
    return f;
}

int ibsFILE::getc()
{
    return file ? fgetc(file) : -1;
}

int ibsFILE::open()
{
    close();
    file = openfile(path.get(), "rb");
    return file != 0;
}

int ibsFILE::close()
{
    if (file)
        fclose(file);
    file = 0;
    return 1;
}

int ibsFILE::eof()
{
    return file ? feof(file) != 0 : 1;
}

int ibsFILE::valid()
{
    return file != 0;
}

int64_t ibsFILE::length()
{
    if (!file)
        return -1;
    int64_t at = _ftelli64(file);
    if (at < 0 || _fseeki64(file, 0, SEEK_END) != 0)
        return -1;
    int64_t n = _ftelli64(file);
    if (_fseeki64(file, at, SEEK_SET) != 0 || n < 0)
        return -1;
    return n;
}

int ibsFILE::read(void* buffer, int n)
{
    if (!file || n <= 0)
        return 0;
    return (int)fread(buffer, 1, (size_t)n, file);
}

int ibsFILE::seek(int64_t offset, int origin)
{
    if (!file || _fseeki64(file, offset, origin) != 0)
        return 0;
    // A seek clears the end, as fseek does; the C library's 64-bit seek
    // leaves the mark set. Reads keep no error mark of their own to lose.
    clearerr(file);
    return 1;
}

int64_t ibsFILE::remaining()
{
    if (!file)
        return -1;
    int64_t at = _ftelli64(file);
    int64_t n = length();
    return at < 0 || n < 0 ? -1 : n - at;
}

int obsFILE::putc(int byte)
{
    return file && fputc(byte, file) != EOF;
}

int obsFILE::open()
{
    close();
    file = openfile(path.get(), "wb");
    return file != 0;
}

int obsFILE::close()
{
    // The last bytes reach the disk only here: a failed flush is a failed write.
    return flushclose(file);
}

int obsFILE::valid()
{
    return file != 0;
}

int obsFILE::write(const void* buffer, int n)
{
    if (!file || n <= 0)
        return 0;
    return (int)fwrite(buffer, 1, (size_t)n, file);
}

// Stands in for the registry-file converter: copies its first argument's
// bytes to its second, so that a test decides what the record file holds.
#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    FILE* in = fopen(argv[1], "rb");
    if (!in)
        return 3;
    FILE* out = fopen(argv[2], "wb");
    if (!out) {
        fclose(in);
        return 4;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        fwrite(buf, 1, n, out);
    fclose(in);
    return fclose(out) == 0 ? 0 : 5;
}

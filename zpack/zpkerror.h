// Error codes shared by the compressor and the decompressor library.
#pragma once

enum {
    zpkeinit = 0,       // "uninitialized zip processing"
    zpkenomem = 1,      // "not enough memory"
    zpkemagic = 2,      // "bad magic header"
    zpkereserved = 3,   // "reserved field or compression method"
    zpkeheader = 4,     // "EOF while processing header"
    zpkedata = 5,       // "Invalid compressed data"
    zpkemore = 6,       // "More data to process at close"
    zpkesize = 7,       // "uncompressed size differs from recorded"
    zpkecrc = 8,        // "bad CRC"
    zpkewrite = 9,      // "write error"
    zpkeinternal = 10   // "generic/internal error"
};

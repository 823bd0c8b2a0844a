// Compression ahead of the archive writer. The files a writer pass will
// compress are deflated on worker threads while the writer puts out the
// ones before them; the writer then writes each file's member from memory
// through the same open, bytes and close as from the compressor library.
// The library keeps one stream for the whole process, so the workers deflate
// with zlib itself, exactly as the library does: the same member, byte for byte.
#pragma once

#include <stdio.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "packcache.h"

// The gzip member the compressor library makes of a file at level 9 (the
// same bytes as of the file fed to it in blocks of 1024, as the writer
// feeds it); 1 when the whole file was read.
int gzmember(FILE* in, std::vector<unsigned char>* out, const std::atomic<int>* stop = nullptr);
// The same member of bytes in memory.
int gzbytes(const unsigned char* data, size_t n, std::vector<unsigned char>* out,
            const std::atomic<int>* stop = nullptr);

class precompressor {
public:
    precompressor() {}
    ~precompressor() { stop(); }
    precompressor(const precompressor&) = delete;
    precompressor& operator=(const precompressor&) = delete;

    // A file the pass is expected to compress, in the order of the pass.
    void add(const char* path, const filestat& st);
    // Starts the workers (none for fewer than two files or one processor).
    void start();
    // The member of path when a worker made it of the file as it still is
    // (null otherwise: the caller compresses it). A file a worker is working
    // on is waited for, pumping messages; one not begun is left to the caller.
    int take(const char* path, const filestat& st, std::vector<unsigned char>* out);
    void stop();

    static int workers;             // at most this many threads (and the processors less one); 0 turns it off
    static int patient;             // tests: wait even for files no worker has begun
    static int handed;              // members handed to writers, in all
    static const uint64_t ahead = (uint64_t)256 << 20;   // made, not yet taken
    static const int64_t largest = (int64_t)64 << 20;     // bigger files: the caller's

private:
    struct job {
        std::string path;
        filestat st;
        int state = 0;              // 0 waiting, 1 being made, 2 made, 3 dropped
        int passed = 0;             // the writer went past it while it was made
        std::vector<unsigned char> bytes;
    };
    void work();
    void drop(job& j);              // with the lock held
    std::vector<job> jobs;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable changed;
    size_t next = 0;                // the first job no worker has taken
    size_t taken = 0;               // where the writer's search begins
    uint64_t held = 0;              // bytes made and not taken
    std::atomic<int> halt{0};       // read by the workers between blocks, without the lock
};

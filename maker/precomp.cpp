// Compression ahead of the archive writer, on worker threads.
#include "precomp.h"

#include <string.h>
#include <new>
#include <zlib.h>
#include "gzform.h"
#include "zbind.h"

int precompressor::workers = 3;
int precompressor::patient = 0;
int precompressor::handed = 0;

// On a 0 return out may hold part of a member, so the caller must not use it.
int gzmember(FILE* in, std::vector<unsigned char>* out, const std::atomic<int>* stop)
{
    // The library's member at level 9.
    unsigned char head[zpkgzhead];
    zpkgzheader(head, zpkxfl(9));
    out->assign(head, head + sizeof head);
    z_stream z;
    memset(&z, 0, sizeof z);
    if (deflateInit2(&z, 9, Z_DEFLATED, zpkwindowbits, zpkmemlevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    uLong crc = crc32(0, Z_NULL, 0);
    uint32_t size = 0;
    unsigned char block[1024], buf[32768];
    int ok = 1, flush = Z_NO_FLUSH;
    do {
        size_t n = fread(block, 1, sizeof block, in);
        // A short read marks the end, so a file of exactly 2048 bytes takes a third read of 0
        // bytes, which carries Z_FINISH.
        if (n < sizeof block) {
            flush = Z_FINISH;
            if (ferror(in))
                ok = 0;
        }
        if (stop && *stop)
            ok = 0;
        if (!ok)
            break;
        crc = crc32(crc, block, (uInt)n);
        size += (uint32_t)n;
        z.next_in = block;
        z.avail_in = (uInt)n;
        int r;
        // Without a flush, room left in buf means the block is used up; when finishing, only
        // Z_STREAM_END means that all is out.
        do {
            z.next_out = buf;
            z.avail_out = sizeof buf;
            r = deflate(&z, flush);
            if (r == Z_STREAM_ERROR) {
                ok = 0;
                break;
            }
            out->insert(out->end(), buf, buf + (sizeof buf - z.avail_out));
        } while (flush == Z_FINISH ? r != Z_STREAM_END : z.avail_out == 0);
    } while (ok && flush != Z_FINISH);
    deflateEnd(&z);
    if (!ok)
        return 0;
    // The CRC, then the length modulo 2^32, low byte first: a length of 1000 gives E8 03 00 00.
    for (uint32_t v : { (uint32_t)crc, size })
        for (int i = 0; i < 4; i++)
            out->push_back((unsigned char)(v >> (8 * i)));
    return 1;
}

// Call it before start: jobs grows here without the lock, and the workers hold references into it.
void precompressor::add(const char* path, const filestat& st)
{
    if (!st.ok || st.size > largest)
        return;
    job j;
    j.path = path;
    j.st = st;
    jobs.push_back(std::move(j));
}

void precompressor::start()
{
    // One processor is left to the writer: with workers at 3, four give 3 threads and two give 1.
    // A count of 0 means unknown and limits nothing.
    unsigned cpus = std::thread::hardware_concurrency();
    int n = workers;
    if (cpus && (int)cpus - 1 < n)
        n = (int)cpus - 1;
    if (jobs.size() < 2)
        n = 0;
    // Fewer threads than asked for (or none) only mean more work for the writer.
    try {
        for (int i = 0; i < n; i++)
            threads.emplace_back([this] { work(); });
    } catch (const std::exception&) {
    }
}

void precompressor::work()
{
    std::unique_lock<std::mutex> l(lock);
    for (;;) {
        // The bound is tested only before a file is begun, so held can pass ahead by what the
        // workers already have in hand.
        changed.wait(l, [this] { return halt || next >= jobs.size() || held < ahead; });
        if (halt || next >= jobs.size())
            return;
        job& j = jobs[next++];
        if (j.state != 0)
            continue;
        j.state = 1;
        std::string path = j.path;
        filestat st = j.st;
        l.unlock();
        std::vector<unsigned char> bytes;
        FILE* f = fopen(path.c_str(), "rb");
        int ok = 0;
        try {
            ok = f && gzmember(f, &bytes, &halt);
        } catch (const std::bad_alloc&) {
            std::vector<unsigned char>().swap(bytes);   // left to the writer
        }
        if (f)
            fclose(f);
        // A file that changed while it was read is left to the writer.
        filestat after = statfile(path.c_str());
        ok = ok && samestat(after, st);
        l.lock();
        // drop sets passed while the lock is open: the writer will not ask for these bytes, so
        // they are not counted in held.
        if (ok && !j.passed) {
            j.bytes = std::move(bytes);
            held += j.bytes.size();
            j.state = 2;
        } else {
            j.state = 3;
        }
        changed.notify_all();
    }
}

int precompressor::take(const char* path, const filestat& st, std::vector<unsigned char>* out)
{
    std::unique_lock<std::mutex> l(lock);
    // A path that is not found leaves taken alone. With taken at 2 and a match at 5, jobs 2 to 4
    // are dropped and the next search begins at 6.
    size_t i = taken;
    while (i < jobs.size() && jobs[i].path != path)
        i++;
    if (i == jobs.size())
        return 0;
    // The writer goes in order: files it passed were skipped after all.
    for (size_t k = taken; k < i; k++)
        drop(jobs[k]);
    taken = i + 1;
    job& j = jobs[i];
    if (threads.empty() || (j.state == 0 && !patient)) {
        j.state = 3;                // the caller makes it itself
        return 0;
    }
    while (j.state == 0 || j.state == 1) {
        changed.wait_for(l, std::chrono::milliseconds(10));
        if (j.state == 0 || j.state == 1) {
            // Messages are pumped without the lock, so that the workers can store their results
            // meanwhile.
            l.unlock();
            pumpconsult();
            l.lock();
        }
    }
    if (j.state != 2)
        return 0;
    int same = samestat(st, j.st);
    if (same) {
        // The move empties j.bytes, so drop below takes nothing off held a second time.
        held -= j.bytes.size();
        *out = std::move(j.bytes);
        handed++;
    }
    drop(j);
    return same;
}

void precompressor::drop(job& j)
{
    if (j.state == 1) {
        j.passed = 1;               // its worker drops it when done
        return;
    }
    if (j.state == 2)
        held -= j.bytes.size();
    std::vector<unsigned char>().swap(j.bytes);
    j.state = 3;
    changed.notify_all();
}

void precompressor::stop()
{
    {
        // Set under the lock, so that a worker between its test and its sleep cannot miss the
        // wake-up. The joins wait until the lock is free, as workers need it to finish.
        std::lock_guard<std::mutex> l(lock);
        halt = 1;
    }
    changed.notify_all();
    for (auto& t : threads)
        t.join();
    threads.clear();
}

// Compression ahead of the archive writer, on worker threads.
#include "precomp.h"

#include <string.h>
#include <new>
#include <zlib.h>
#include "gzform.h"
#include "zbind.h"

// No more than the machine has processors less one (the writer's own).
int precompressor::workers = 256;
int precompressor::patient = 0;
int precompressor::handed = 0;

int gzbytes(const unsigned char* data, size_t n, std::vector<unsigned char>* out,
            const std::atomic<int>* stop)
{
    // The library's member at level 9. Deflate's output does not depend on
    // how its input is cut (it waits for a full look-ahead before it
    // matches), so this is the member the library makes of the same bytes
    // fed in blocks of 1024.
    unsigned char head[zpkgzhead];
    zpkgzheader(head, zpkxfl(9));
    out->assign(head, head + sizeof head);
    z_stream z;
    memset(&z, 0, sizeof z);
    if (deflateInit2(&z, 9, Z_DEFLATED, zpkwindowbits, zpkmemlevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    size_t at = out->size();
    out->resize(at + deflateBound(&z, (uLong)n) + 8);
    uLong crc = crc32(0, Z_NULL, 0);
    enum { step = 1 << 20 };        // a stop is seen between steps
    int ok = 1, r = Z_OK;
    size_t done = 0;
    z.next_out = out->data() + at;
    z.avail_out = (uInt)(out->size() - at);
    while (ok && r != Z_STREAM_END) {
        size_t k = n - done < step ? n - done : step;
        crc = crc32(crc, data + done, (uInt)k);
        z.next_in = (Bytef*)(data + done);
        z.avail_in = (uInt)k;
        done += k;
        r = deflate(&z, done == n ? Z_FINISH : Z_NO_FLUSH);
        if (r == Z_STREAM_ERROR || (r == Z_BUF_ERROR && z.avail_out == 0) || (stop && *stop))
            ok = 0;
    }
    size_t made = out->size() - z.avail_out;
    deflateEnd(&z);
    if (!ok)
        return 0;
    out->resize(made);
    for (uint32_t v : { (uint32_t)crc, (uint32_t)n })
        for (int i = 0; i < 4; i++)
            out->push_back((unsigned char)(v >> (8 * i)));
    return 1;
}

int gzmember(FILE* in, std::vector<unsigned char>* out, const std::atomic<int>* stop)
{
    // Read whole: one call of deflate does less than one per block.
    std::vector<unsigned char> data;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0) {
        data.insert(data.end(), buf, buf + n);
        if (stop && *stop)
            return 0;
    }
    if (ferror(in))
        return 0;
    return gzbytes(data.data(), data.size(), out, stop);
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
        double t0 = makeclock();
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
        makecompressed(makeclock() - t0);
        l.lock();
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
    double t0 = makeclock();
    int waited = j.state == 0 || j.state == 1;
    while (j.state == 0 || j.state == 1) {
        changed.wait_for(l, std::chrono::milliseconds(10));
        if (j.state == 0 || j.state == 1) {
            l.unlock();
            pumpconsult();
            l.lock();
        }
    }
    if (waited)
        makewaited(makeclock() - t0);
    if (j.state != 2)
        return 0;
    int same = samestat(st, j.st);
    if (same) {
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

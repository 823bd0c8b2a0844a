/*
 * Links record members to stream calls: each adapter keeps the pointer given to bind and hands it,
 * or the value behind it, to the matching stream function. The adapters own nothing, so a bound
 * member must outlive its use here. The && both guards the null pointer and reduces the stream's
 * answer to 0 or 1.
 */
#include "porttype.h"
#include "dstring.h"
#include "filetime.h"
#include "fpath.h"

#include <string.h>

// An adapter that was never bound fails its field instead of touching memory.

int strmsrci::read(ibstrm* s) { return m && s->readint(m); }
int strmsrci::write(obstrm* s) { return m && s->writeint(*m); }

int strmsrcu::read(ibstrm* s) { return m && s->readunsigned(m); }
int strmsrcu::write(obstrm* s) { return m && s->writeunsigned(*m); }

int strmsrcd::read(ibstrm* s) { return m && s->read4(m); }
int strmsrcd::write(obstrm* s) { return m && s->write4(*m); }

int strmsrcl::read(ibstrm* s)
{
    // Read into a local first, so that a failed read leaves the bound member unchanged.
    uint32_t v;
    if (!m || !s->read4(&v))
        return 0;
    *m = (int32_t)v;
    return 1;
}

int strmsrcl::write(obstrm* s) { return m && s->write4((uint32_t)*m); }

int strmsrcw::read(ibstrm* s) { return m && s->read2(m); }
int strmsrcw::write(obstrm* s) { return m && s->write2(*m); }

int strmsrcx::read(ibstrm* s) { return m && s->readdstr(m); }
int strmsrcx::write(obstrm* s) { return m && s->writedstr(*m); }

int strmsrcs::read(ibstrm* s) { return m && s->readstr(m, size); }

int strmsrcs::write(obstrm* s)
{
    if (!m || size <= 0)
        return 0;
    // A buffer without a terminator inside it is not a text.
    int n = (int)strnlen(m, (size_t)size);
    // With size 4, "abc" gives n = 3 and is written; four characters without a zero give n = 4 and
    // fail.
    return n < size && s->writestr(m, n);
}

int strmsrcp::read(ibstrm* s) { return m && s->readpath(m); }
int strmsrcp::write(obstrm* s) { return m && s->writepath(*m); }

int strmsrcc::read(ibstrm* s) { return m && s->readobj(m); }
int strmsrcc::write(obstrm* s) { return m && s->writeobj(m); }

// The time stamp does its own reading and writing, so the stream is passed to it.
int strmsrct::read(ibstrm* s) { return m && m->read(s); }
int strmsrct::write(obstrm* s) { return m && m->write(s); }

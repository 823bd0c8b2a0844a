// The file-transfer job: one file written by the install engine, described by
// its target, its in-use policies and five exchangeable strategies (where the
// bytes come from, whether to replace at all, where they go, how progress is
// shown, what follows a success). The engine's runner and step drive it.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "bsfile.h"
#include "filetime.h"
#include "fpath.h"
#include "zbind.h"

class oplog;
class dlgprog;
class xferjob;

class xfsource {
public:
    virtual ~xfsource() {}
    virtual int open() = 0;
    virtual int close() = 0;
    virtual int read(void* buffer, int n) = 0;      // bytes, 0 at the end, -1 on error
    xferjob* job = 0;
};

// The sign of new against existing: 1, 0, -1; anything else is an error.
class xfcompare {
public:
    virtual ~xfcompare() {}
    virtual int compute() = 0;
    xferjob* job = 0;
    int relation = 2;
};

class xftarget {
public:
    virtual ~xftarget() {}
    virtual int open() = 0;
    virtual int close() = 0;
    virtual int write(const void* buffer, int n) = 0;  // bytes written
    virtual void committed() = 0;                   // after a successful job
    virtual int inplace() { return 0; }             // 1: no in-use handling
    // After a failure: close and take back what was written (the default
    // deletes the file at the write path).
    virtual void abandon();
    xferjob* job = 0;
};

class xfprogress {
public:
    virtual ~xfprogress() {}
    virtual int bufferkb() = 0;                     // 0: the default
    virtual int advance(int kb) = 0;                // 0 = cancel
    virtual void begin(int kb) = 0;
    virtual void done() = 0;
    virtual void failed() = 0;
    xferjob* job = 0;
};

class xffinish {
public:
    virtual ~xffinish() {}
    virtual void run() = 0;                         // whatever the status
    xferjob* job = 0;
};

class xferjob {
public:
    enum { done = 0, skipped = 1, failed = 2, cancelled = 3 };
    enum { inuseask = 0, inusereboot = 1, inuseabort = 2 };   // in-use policies

    xferjob();

    void setsource(xfsource* s) { source = s; if (s) s->job = this; }
    void setcompare(xfcompare* c) { compare = c; if (c) c->job = this; }
    void settarget(xftarget* t) { target = t; if (t) t->job = this; }
    void setprogress(xfprogress* p) { progress = p; if (p) p->job = this; }
    void setfinish(xffinish* f) { finish = f; if (f) f->job = this; }

    // The path being written: the temporary one while totemp is set.
    int writepath(varpath* out) const;
    const char* writetext() const { return totemp ? temppath.get() : targetpath.get(); }
    int stampfrom(const abspath& path);
    void setstamp(const filetime& t) { stamp = t; }
    int decide();                                   // 0 go on, 1 skip, 2 error

    // Forwarders for the step.
    int bufferkb() { return progress ? progress->bufferkb() : 0; }
    int advance(int kb) { return progress ? progress->advance(kb) : 1; }
    void begin() { if (progress) progress->begin(sizekb); }
    void progressdone() { if (progress) progress->done(); }
    void progressfailed() { if (progress) progress->failed(); }

    int status;
    int sizekb;
    int inuse;
    int settime;
    int retry;
    int viatemp;
    int reboot;             // the replacement was left to the next restart
    int totemp;
    xfsource* source;
    xfcompare* compare;
    xftarget* target;
    xfprogress* progress;
    xffinish* finish;
    stcpath targetpath;
    stcpath temppath;
    filetime stamp;
    oplog* log;
};

// Goes on (1) when the comparison value v satisfies the relation.
int relationholds(int relation, int v);

// ---- sources

class filesource : public xfsource {
public:
    explicit filesource(const char* path) : path(path) {}
    ~filesource() override { close(); }
    int open() override;
    int close() override;
    int read(void* buffer, int n) override;
    stcpath path;
    HANDLE file = INVALID_HANDLE_VALUE;
};

// Reads a gzip member through zunpack.dll.
class unzipsource : public xfsource {
public:
    explicit unzipsource(const char* path) : stream(path) {}
    ~unzipsource() override { close(); }
    int open() override;
    int close() override;                           // 1 when the member was sound
    int read(void* buffer, int n) override;
    unzipsrc unzip;
    ibsFILE stream;
};

// ---- comparisons

class alwayscmp : public xfcompare {
public:
    int compute() override { return 1; }
};

// Version resources of the new file (the temporary copy when viatemp is set)
// against the target's; the user may be asked and may change the target path.
class versioncmp : public xfcompare {
public:
    explicit versioncmp(const char* newfile) : path(newfile) {}
    int compute() override;
    stcpath path;
};

// The version recorded for the target in section "iniversion" of an INI file.
class iniversioncmp : public xfcompare {
public:
    iniversioncmp(unsigned high, unsigned low, const char* inifile)
        : high(high), low(low), ini(inifile) {}
    int compute() override;
    unsigned high, low;
    stcpath ini;
};

class timecmp : public xfcompare {
public:
    explicit timecmp(const filetime& t) : stamp(t) {}
    int compute() override;
    filetime stamp;
};

class sizecmp : public xfcompare {
public:
    explicit sizecmp(int64_t size) : size(size) {}
    int compute() override;
    int64_t size;
};

// ---- targets

// Creates (or replaces) the file at the job's write path.
class filetarget : public xftarget {
public:
    ~filetarget() override { close(); }
    int open() override;
    int close() override;
    int write(const void* buffer, int n) override;
    void committed() override;
    HANDLE file = INVALID_HANDLE_VALUE;
};

// Adds to the end of an existing file (or creates it). It writes where the
// file stands: a temporary file would hold only the added bytes.
class appendtarget : public filetarget {
public:
    int open() override;
    void committed() override;
    int inplace() override { return 1; }
    void abandon() override;                        // cuts the file back to oldlength
    int existed = 0;
    int64_t oldlength = 0;
};

// Compresses into a gzip member through zpack.dll.
class ziptarget : public xftarget {
public:
    ~ziptarget() override { close(); }
    int open() override;
    int close() override;                           // 1 unless the library failed
    int write(const void* buffer, int n) override;
    void committed() override {}
    zipsink sink;
    obsFILE stream;
};

// ---- progress

// Pumps messages; cancels when the flag (if any) is set.
class plainprogress : public xfprogress {
public:
    explicit plainprogress(int* cancelflag = 0) : cancel(cancelflag) {}
    int bufferkb() override { return 0; }
    int advance(int kb) override;
    void begin(int) override {}
    void done() override {}
    void failed() override {}
    int* cancel;
};

// Moves the progress dialog's gauge over the total of a set of files.
class gaugeprogress : public xfprogress {
public:
    gaugeprogress(dlgprog* dlg, int64_t totalkb) : dlg(dlg), totalkb(totalkb) {}
    int bufferkb() override { return 2; }
    int advance(int kb) override;
    void begin(int kb) override;
    void done() override;
    void failed() override;
    int percent() const;                            // what the gauge shows
    dlgprog* dlg;
    int64_t done_ = 0, expected = 0, totalkb, position = 0, base = 0;
};

// ---- finishes

class nofinish : public xffinish {
public:
    void run() override {}
};

// Records the comparison's version for the target in section "iniversion".
class iniversionrecord : public xffinish {
public:
    explicit iniversionrecord(iniversioncmp* cmp) : cmp(cmp) {}
    void run() override;
    iniversioncmp* cmp;
};

// Counts one more user of a shared DLL (also when the copy was skipped).
class sharedfinish : public xffinish {
public:
    void run() override;
};

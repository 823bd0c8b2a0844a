#include "evfile.h"
#include "check.h"
#include "everror.h"
#include "rdcount.h"
#include "walker.h"

#include <ctype.h>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Clears this list first, so a list must not be copied from itself. When memory runs out, the
// nodes copied so far stay in it.
int lflist::copy(const lflist& from)
{
    clear();
    lfnode* tail = nullptr;
    for (lfnode* f = from.first(); f; f = next(f)) {
        lfnode* n = new (std::nothrow) lfnode;
        if (!n)
            return 0;
        n->path.set(f->path.get());
        insertafter(tail, n);
        tail = n;
    }
    return 1;
}

int lflist::samepaths(const lflist& other) const
{
    if (count() != other.count())
        return 0;
    // Equal counts let both walks end together. Order matters: a.txt, b.txt differs from b.txt,
    // a.txt.
    for (lfnode *a = first(), *b = other.first(); a && b; a = next(a), b = next(b))
        if (!a->path.equals(b->path))
            return 0;
    return 1;
}

// With "++c:\src\*.c-t*.c" the first call sets include and recursive to 1, the pattern to
// c:\src\*.c, and returns the address of "-". The second gives 0, 0 and t*.c and returns the
// closing zero, on which a third call returns null.
const char* parsewild(const char* text, dstring* pattern, int* include, int* recursive)
{
    if (!text || (*text != '+' && *text != '-'))
        return nullptr;
    *include = *text == '+';
    *recursive = text[1] == text[0];
    const char* p = text + (*recursive ? 2 : 1);
    const char* end = p;
    while (*end && *end != '+' && *end != '-')
        end++;
    std::string part(p, end - p);
    if (!pattern->set(part.c_str()))
        return nullptr;
    return end;
}

const char* evfile::summary()
{
    return fmtsummary("InstallFile(%s, ...)", local.text());
}

// The integers in file order, which puts read-only before system.
void evfile::ints(int* p[nints])
{
    // This order is the file format: savefields and loadfields both walk it, so moving an entry
    // changes what existing files mean. A new one also needs nints raised.
    int* all[nints] = { &tsmode, &prep, &xfer, &cmp, &pending, &cmpop, &create, &font, &shared,
                        &ole2, &hidden, &readonly, &system };
    for (int i = 0; i < nints; i++)
        p[i] = all[i];
}

void evfile::texts(dstring* p[ntexts])
{
    dstring* all[ntexts] = { &local, &note, &srcdir, &tgtdir, &srcname, &tgtname };
    for (int i = 0; i < ntexts; i++)
        p[i] = all[i];
}

void evfile::copyfrom(const event* other)
{
    // The caller must pass an evfile, since the cast does not check it. The const goes only
    // because ints and texts hand out writable pointers; o's integers and texts are just read.
    evfile* o = const_cast<evfile*>(static_cast<const evfile*>(other));
    int *mine[nints], *theirs[nints];
    ints(mine);
    o->ints(theirs);
    for (int i = 0; i < nints; i++)
        *mine[i] = *theirs[i];
    files.copyrefs(o->files);
    locals.copy(o->locals);
    dstring *mytexts[ntexts], *theirtexts[ntexts];
    texts(mytexts);
    o->texts(theirtexts);
    for (int i = 0; i < ntexts; i++)
        mytexts[i]->assign(*theirtexts[i]);
}

// Writes the 13 integers, the package files, a 4-byte count with that many local paths, then the 6
// texts. loadfields reads in exactly this order.
int evfile::savefields(obstrm* s)
{
    int* v[nints];
    ints(v);
    for (int i = 0; i < nints; i++)
        if (!s->writeint(*v[i]))
            return 0;
    if (!files.write(s) || !s->write4((uint32_t)locals.count()))
        return 0;
    for (lfnode* f = locals.first(); f; f = locals.next(f))
        if (!s->writepath(f->path))
            return 0;
    dstring* t[ntexts];
    texts(t);
    for (int i = 0; i < ntexts; i++)
        if (!s->writedstr(*t[i]))
            return 0;
    return 1;
}

// Reads straight into the members, so after a failure the event holds a mixture of new and old
// values.
int evfile::loadfields(ibstrm* s)
{
    int* v[nints];
    ints(v);
    for (int i = 0; i < nints; i++)
        if (!s->readint(v[i]))
            return 0;
    if (!files.read(s))
        return 0;
    locals.clear();
    int n;
    if (!readcount(s, &n, 1))
        return 0;
    lfnode* tail = nullptr;
    for (int i = 0; i < n; i++) {
        lfnode* f = new (std::nothrow) lfnode;
        if (!f)
            return 0;
        // The node is not linked into locals yet, so a failed read has to free it here.
        if (!s->readpath(&f->path)) {   // also a path beyond 259 characters
            delete f;
            return 0;
        }
        locals.insertafter(tail, f);
        tail = f;
    }
    dstring* t[ntexts];
    texts(t);
    for (int i = 0; i < ntexts; i++)
        if (!s->readdstr(t[i]))
            return 0;
    return 1;
}

namespace {

// Paths compare without regard to case (as abspath::equals does).
std::string foldcase(const char* p)
{
    std::string k(p);
    // tolower is defined only for EOF and unsigned char values, so a char above 127 must be cast
    // before the call.
    for (char& c : k)
        c = (char)tolower((unsigned char)c);
    return k;
}

// Collects the files a search finds.
class collector : public enumfile {
public:
    int onfile(const abspath& path) override
    {
        // Returning 0 when there is no memory lets expand see the search as failed instead of
        // taking a partial result.
        lfnode* f = new (std::nothrow) lfnode;
        if (!f)
            return 0;
        f->path.set(path.get());
        found.insertafter(tail, f);
        tail = f;
        return 1;
    }
    lflist found;
    lfnode* tail = nullptr;
};

// The expansion under construction, with an index of its paths so that large
// trees merge in linear time.
class merger {
public:
    // The index starts empty, so the list passed in must be empty too; expand clears it first.
    // From then on the index holds the folded path of each node in out.
    explicit merger(lflist* o) : out(o), tail(o->last()) {}
    // Moves the nodes from found to the end of out. A path already there keeps its first place and
    // spelling, and the second node is deleted: with "+*.c+a*.c", a1.c appears once.
    void include(lflist* found)
    {
        while (lfnode* f = found->first()) {
            // A node has a single link, so it must leave found before it can join out.
            found->removeafter(nullptr);
            if (!index.insert(foldcase(f->path.get())).second) {
                delete f;
                continue;
            }
            out->insertafter(tail, f);
            tail = f;
        }
    }
    // Removes only what earlier entries put in; a later "+" entry may bring the same file back, at
    // the end. Paths that were never included are ignored. Gathering them in gone first allows a
    // single pass over out.
    void exclude(lflist* found)
    {
        std::unordered_set<std::string> gone;
        for (lfnode* f = found->first(); f; f = found->next(f))
            if (index.erase(foldcase(f->path.get())))
                gone.insert(foldcase(f->path.get()));
        found->clear();
        if (gone.empty())
            return;
        lfnode* prev = nullptr;
        for (lfnode* f = out->first(); f;) {
            // The successor is fetched before f may be deleted.
            lfnode* nx = out->next(f);
            if (gone.count(foldcase(f->path.get()))) {
                out->removeafter(prev);
                delete f;
            } else
                prev = f;
            f = nx;
        }
        // prev is the last node kept, or null when none is left, and then the next include starts
        // at the front.
        tail = prev;
    }
private:
    lflist* out;
    lfnode* tail;           // appending at the end stays cheap
    std::unordered_set<std::string> index;
};

// Keeps the text at fault for the caller's message.
int fail(dstring* bad, const char* text)
{
    if (bad)
        bad->set(text);
    return 0;
}

}

// With "+c:\src\*.c+*.h-t*.c" the first pattern gives the directory c:\src and the name *.c; the
// later ones become c:\src\*.h and c:\src\t*.c. The entries apply from left to right, so "-"
// affects only files found before it. A text without a leading "+" is taken as one path, without
// looking whether the file exists.
int evfile::expand(lflist* out, dstring* bad)
{
    out->clear();
    if (local.text()[0] != '+') {
        lfnode* f = new (std::nothrow) lfnode;
        if (!f)
            return fail(bad, local.text());
        if (!f->path.set(local.text())) {
            delete f;
            return fail(bad, local.text());
        }
        out->append(f);
        return 1;
    }
    dstring pat;
    int include, recursive;
    const char* rest = parsewild(local.text(), &pat, &include, &recursive);
    check("EVFILE", 466, rest != nullptr);
    if (!rest)
        return fail(bad, local.text());
    stcpath first, dir;
    dynpath name;           // the file part of the first pattern, then each later pattern
    if (!first.set(pat.text()) || !first.dir(&dir) || !first.name(&name))
        return fail(bad, pat.text());
    merger m(out);
    for (;;) {
        stcpath pattern;
        if (!pattern.joinpaths(dir, name)) {
            dstring whole;
            whole.printf("%s\\%s", dir.get(), name.get());
            return fail(bad, whole.text());
        }
        // Each entry needs a new collector: once the merger has emptied found, the old collector's
        // tail no longer points into it.
        collector c;
        c.recursive = recursive;
        if (!c.search(pattern))     // out of memory, or a found path too long
            return fail(bad, pattern.get());
        if (include)
            m.include(&c.found);
        else
            m.exclude(&c.found);
        // The next pattern goes directly into name, ready to be joined to dir. rest points into
        // local's text, which must therefore stay unchanged during the loop.
        rest = parsewild(rest, &name.text(), &include, &recursive);
        if (!rest)
            return 1;
    }
}

int evfile::autoupdate()
{
    lflist now;
    dstring bad;
    if (!expand(&now, &bad)) {
        everror("Bad local path or out of memory: %s", bad.text());
        return 0;
    }
    // Case is ignored here, so a file renamed only in its letter case counts as unchanged.
    if (now.samepaths(locals))
        return 0;
    locals.swap(now);
    return 1;
}

// A relative name with a ".." component would lead out of the package.
static int leadsout(const char* name)
{
    // Only a whole component counts: "x\..\y" gives 1, while "a..b\y" gives 0.
    for (const char* p = name; *p;) {
        const char* end = p;
        while (*end && *end != '\\' && *end != '/')
            end++;
        if (end - p == 2 && p[0] == '.' && p[1] == '.')
            return 1;
        p = *end ? end + 1 : end;
    }
    return 0;
}

// "$s" stands for the package's source directory; "$sx" is another variable.
static int undersrc(const char* dir)
{
    // The tests run from left to right, so a short text ends them at its closing zero. "$s" and
    // "$s\bin" pass, "$s/bin" does not.
    return dir[0] == '$' && dir[1] == 's' && (dir[2] == '\\' || dir[2] == 0);
}

// Without rebuild, the entries made earlier are handed out as they are. With it they are made
// anew, one for each path in locals.
int evfile::getfiles(iflist* out, int rebuild)
{
    if (rebuild) {
        files.clear();
        if (prep == 2)
            return out->copyrefs(files);    // "None": nothing goes into the package
        if (!undersrc(srcdir.text())) {
            everror("Source dir for %s doesn't start with $s", local.text());
            return out->copyrefs(files);
        }
        // Files of a pattern list are named by their place below its first
        // directory; a single file by the source file name.
        stcpath base;
        int hasbase = 0;
        dstring pat;
        int include, recursive;
        if (local.text()[0] == '+' && parsewild(local.text(), &pat, &include, &recursive)
            && include) {
            stcpath first;
            hasbase = first.set(pat.text()) && first.dir(&base);
        }
        // Skips "$s\": "$s\bin" gives "bin", and plain "$s" gives null. With base c:\src, the file
        // c:\src\a\b.txt is then archived as bin\a\b.txt.
        const char* subdir = srcdir.length() > 2 ? srcdir.text() + 3 : nullptr;
        ifnode* last = nullptr;
        for (lfnode* f = locals.first(); f; f = locals.next(f)) {
            ifnode* ref;
            dfnode* rec;
            if (!newifnode(&ref, &rec))
                return 0;
            files.insertafter(last, ref);
            last = ref;
            rec->compressed = prep == 0;
            // "Copy" into the package with "Decompress" on the target means that the author's file
            // is already compressed.
            rec->precompressed = prep == 1 && xfer == 0;
            dynpath name;
            // A file outside the base (through "..") keeps only its own name,
            // so that no archive name leads out of the package.
            if (!hasbase || !f->path.relative(base, &name) || name.isempty()
                || leadsout(name.get())) {
                if (hasbase)
                    f->path.name(&name);
                else
                    name.set(srcname.text());
            }
            if (!rec->local.set(f->path.get())
                || !(subdir ? rec->archive.join(subdir, name.get()) : rec->archive.set(name.get())))
                return 0;
        }
    }
    return out->copyrefs(files);
}

// The edit page: four tabs.
#include "evpage.h"

#include <limits.h>
#include <string.h>

// The labels stand in the order of the codes in evfile.h, and getfiles tests those numbers: prep 2
// is "None". Reordering a table would change the meaning of stored events.
static const char* const fileprep[] = { "Compress", "Copy", "None", 0 };
static const char* const filexfer[] = { "Decompress", "Copy", 0 };
static const char* const filecreate[] = { "Create", "Append", 0 };
static const char* const filepending[] = { "Avoid", "Don't avoid", "Don't allow", 0 };
static const char* const filecmp[] = { "None", "Only overwrite", "Never overwrite", "Version Info",
    "INI version", "Time stamp", "File size", 0 };
static const char* const filecmpop[] = { ">", ">=", "==", "!=", "<", "<=", 0 };
static const char* const filetime[] = { "Copy from source", "Time of creation", 0 };

static int haswild(const char* name)
{
    return strchr(name, '*') || strchr(name, '?');
}

// Returns the text after the last separator or colon, so "c:*.c" gives "*.c". A wildcard in a
// directory name is thereby left out of the test in patternssound.
static const char* filepart(const char* path)
{
    const char* p = path;
    for (const char* q = path; *q; q++)
        if (*q == '\\' || *q == '/' || *q == ':')
            p = q + 1;
    return p;
}

// "+c:\my-app\*.c" splits at "-" into c:\my and app\*.c; the first part has no wildcard, so the
// result is 0 with c:\my in bad. Unlike in expand, bad must not be null.
int patternssound(const char* text, dstring* bad)
{
    if (!text || *text != '+')
        return 1;
    dstring pat;
    int include, recursive;
    const char* rest = parsewild(text, &pat, &include, &recursive);
    if (!rest || !pat.length() || !haswild(filepart(pat.text()))) {
        bad->set(pat.text());
        return 0;
    }
    stcpath first, dir;
    if (!first.set(pat.text()) || !first.dir(&dir)) {
        bad->set(pat.text());
        return 0;
    }
    while ((rest = parsewild(rest, &pat, &include, &recursive)) != nullptr) {
        // A sign with nothing after it, as at the end of "+c:\src\*.c+", leaves no pattern to
        // show, so bad gets the whole text.
        if (!pat.length()) {
            bad->set(text);
            return 0;
        }
        if (haswild(filepart(pat.text())))
            continue;
        stcpath named;
        // A name without wildcards must exist, as a file or a directory: after "+c:\src\*.c", the
        // entry "-old.c" needs c:\src\old.c.
        if (!named.join(dir.get(), pat.text()) || GetFileAttributesA(named.get()) == INVALID_FILE_ATTRIBUTES) {
            bad->set(pat.text());
            return 0;
        }
    }
    return 1;
}

// Each path the expansion makes of the local path must fit a path object,
// or the make refuses the event; signs are checked after the lengths, since
// a sign inside a path leaves pieces whose lengths say nothing.
int localsound(const char* text, dstring* message)
{
    enum { most = maxpath - 1 };
    if (!text || *text != '+') {
        stcpath one;
        if (one.set(text ? text : ""))
            return 1;
        message->printf("A local path holds at most %d characters: %s", (int)most, text);
        return 0;
    }
    dstring pat, bad;
    int include, recursive;
    const char* rest = parsewild(text, &pat, &include, &recursive);
    stcpath first, dir;
    dynpath name;
    if (rest && pat.length() && (!first.set(pat.text()) || !first.dir(&dir) || !first.name(&name))) {
        message->printf("A pattern holds at most %d characters: %s", (int)most, pat.text());
        return 0;
    }
    while (rest && (rest = parsewild(rest, &pat, &include, &recursive)) != nullptr) {
        stcpath joined;
        if (pat.length() && !joined.join(dir.get(), pat.text())) {
            message->printf("A pattern holds at most %d characters: %s\\%s", (int)most, dir.get(), pat.text());
            return 0;
        }
    }
    if (!patternssound(text, &bad)) {
        message->printf("A path in a pattern list cannot hold \"+\" or \"-\": %s", bad.text());
        return 0;
    }
    return 1;
}

// The local path is checked before it is stored.
class localcheck : public davalid {
public:
    int checkandstore(dactl* c, daref* r) override
    {
        dstring t, message;
        if (readtext(c->item.hwnd(), &t) && !localsound(t.text(), &message)) {
            c->item.fielderror("%s", message.text());
            return 0;
        }
        return davalid::checkandstore(c, r);
    }
};

davalid* makelocalcheck()
{
    localcheck* l = new (std::nothrow) localcheck;
    if (l)
        l->textlen("", 1, INT_MAX);
    return l;
}

// Only the local path's row names a function that makes its own check.
static const evitem filebase[] = {
    { 1101, dactl::kedit, ckreq, fdstr, evfield(evfile, local), 0, 0, makelocalcheck },
    { 1121, dactl::kedit, cktext, fdstr, evfield(evfile, note), 0, 0 },
    { 1117, dactl::kedit, ckreq, fdstr, evfield(evfile, srcdir), 0, 0 },
    { 1119, dactl::kedit, ckreq, fdstr, evfield(evfile, tgtdir), 0, 0 },
};

static const evitem filemisc[] = {
    { 1218, dactl::kedit, ckreq, fdstr, evfield(evfile, srcname), 0, 0 },
    { 1220, dactl::kedit, ckreq, fdstr, evfield(evfile, tgtname), 0, 0 },
    { 1227, dactl::kcombo, cknum, fint, evfield(evfile, prep), fileprep, 0 },
    { 1228, dactl::kcombo, cknum, fint, evfield(evfile, xfer), filexfer, 0 },
    { 1204, dactl::kcombo, cknum, fint, evfield(evfile, create), filecreate, 0 },
    { 1245, dactl::kcombo, cknum, fint, evfield(evfile, pending), filepending, 0 },
    { 1246, dactl::kcheck, cknum, fint, evfield(evfile, shared), 0, 0 },
};

static const evitem filecomp[] = {
    { 1325, dactl::kcombo, cknum, fint, evfield(evfile, cmp), filecmp, 0 },
    { 1305, dactl::kcombo, cknum, fint, evfield(evfile, cmpop), filecmpop, 0 },
};

static const evitem filepost[] = {
    { 1409, dactl::kcombo, cknum, fint, evfield(evfile, tsmode), filetime, 0 },
    { 1403, dactl::kcheck, cknum, fint, evfield(evfile, font), 0, 0 },
    { 1404, dactl::kcheck, cknum, fint, evfield(evfile, ole2), 0, 0 },
    { 1406, dactl::kcheck, cknum, fint, evfield(evfile, hidden), 0, 0 },
    { 1407, dactl::kcheck, cknum, fint, evfield(evfile, readonly), 0, 0 },
    { 1408, dactl::kcheck, cknum, fint, evfield(evfile, system), 0, 0 },
};

// Each number is the length of the table beside it and must change with it.
static const evtabdef filetabs[] = {
    { "TDEVFILEBASE", filebase, 4 },
    { "TDEVFILEMISC", filemisc, 7 },
    { "TDEVFILECOMP", filecomp, 2 },
    { "TDEVFILEPOST", filepost, 6 },
};

evpage* evfilepage()
{
    return maketabbedpage("DLGEVFILE", filetabs, 4);
}

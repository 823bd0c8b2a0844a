// Drives the document for the Python peer:
//   docpeer dump FILE        load FILE and print every stored value
//   docpeer resave IN OUT    load IN and save it as OUT
// Exit code 0 on success, 1 when the file does not load or save.
#include <stdio.h>
#include <string.h>
#include <string>

#include "check.h"
#include "memstrm.h"
#include "testkinds.h"
#include "zqdoc.h"

namespace {

// Runs the given write function against a memory stream, so the dump shows the bytes a save would
// store. A failed write gives "?", which differs from the empty text of an object that writes
// nothing.
std::string hex(strmsrc* r, int (*write)(strmsrc*, obstrm*))
{
    obsmem m;
    m.open();
    if (!write(r, &m))
        return "?";
    std::string s;
    char b[4];
    for (int i = 0; i < m.size(); i++) {
        snprintf(b, sizeof b, "%02x", m.data()[i]);
        s += b;
    }
    return s;
}

std::string hexof(strmsrc* r)
{
    // The lambda captures nothing, so it converts to the plain function pointer that hex takes.
    return hex(r, [](strmsrc* x, obstrm* s) { return x->write(s); });
}

// Only what the event's type adds. The fields that all events share are printed by dump in
// readable form.
std::string ownfields(event* e)
{
    return hex(e, [](strmsrc* x, obstrm* s) { return static_cast<event*>(x)->savefields(s); });
}

std::string stamp(const filetime& t)
{
    char b[64];
    snprintf(b, sizeof b, "%d-%d-%d %d:%d:%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    return b;
}

// Line breaks inside texts are shown as \r and \n.
void line(const char* key, const std::string& value)
{
    // Escaping the breaks keeps one value on one line, so the reader can split the output by
    // lines.
    std::string v;
    for (char c : value)
        v += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    printf("%s=%s\n", key, v.c_str());
}

std::string join(std::initializer_list<std::string> parts)
{
    std::string s;
    // An empty part after the first text still gets its bar, so "1", "" and "a" give 1||a and the
    // later fields keep their places.
    for (const std::string& p : parts)
        s += (s.empty() ? "" : "|") + p;
    return s;
}

std::string num(long long v)
{
    return std::to_string(v);
}

// Prints files by index, because pointers would differ from run to run. The order of the
// references is kept.
std::string refs(iflist& l)
{
    std::string s;
    for (ifnode* r = l.first(); r; r = l.next(r))
        s += (s.empty() ? "" : ",") + num(thedoc.fileindex(r->file));
    return "[" + s + "]";
}

// Walks the whole document in a fixed order and numbers the keys from 0 within each list, so two
// dumps can be compared line by line. References between objects are printed as indexes for the
// same reason.
void dump()
{
    zqdoc& d = thedoc;
    line("version", num(d.version));
    line("modified", num(d.modified()));
    const sidoc& c = d.current;
    line("counters", join({ num(c.edits), num(c.updates), num(c.lastedits), num(c.lastupdates), num(c.locchanges) }));
    ginfo* g = d.info;
    line("info", join({ num(g->mincopytime), num(g->use3d), num(g->closepm), num(g->version1), num(g->version2), g->appname.text() }));
    line("build.current", num(d.build->current));
    int i = 0;
    for (dfnode* f = d.build->files.first(); f; f = d.build->files.next(f), i++)
        line(("file" + num(i)).c_str(), join({ num(f->aux), num(f->compressed), num(f->precompressed), num(f->osize), num(f->csize), f->localtext(), f->archivetext() }));
    i = 0;
    for (bsnode* s = d.build->styles.first(); s; s = d.build->styles.next(s), i++) {
        std::string k = "style" + num(i);
        line(k.c_str(), join({ num(s->floppy), num(s->disktype), num(s->timemode), num(s->clustersize), num(s->clusterentries), num(s->rootentries), num(s->clusters), num(s->compiler), num(s->selfextract), s->name.text(), s->rundir.get(), s->userdir.get(), s->tempdir.get(), stamp(s->explicittime) }));
        line((k + ".files").c_str(), refs(s->files));
        int j = 0;
        for (flnode* l = s->locations.first(); l; l = s->locations.next(l), j++)
            line((k + ".loc" + num(j)).c_str(), join({ num(l->firstdisk), num(l->diskcount), num(d.fileindex(l->file())), num(l->valid), num(l->offset), num(l->storedcompressed), stamp(l->sourcetime) }));
        j = 0;
        for (ddnode* x = s->disks.first(); x; x = s->disks.next(x), j++)
            line((k + ".disk" + num(j)).c_str(), join({ x->description.text(), x->label.text() }));
    }
    i = 0;
    // The last field is hex because its layout depends on the event type. The others are the same
    // for all types.
    for (event* e = d.events.first(); e; e = d.events.next(e), i++)
        line(("event" + num(i)).c_str(), join({ num(e->typeid_()), num(e->undo), num(e->compdep), e->condition.text(), e->description.text(), ownfields(e) }));
    line("aux.files", refs(d.auxfiles.files));
    i = 0;
    for (afnode* a = d.auxfiles.first(); a; a = d.auxfiles.next(a), i++)
        line(("aux" + num(i)).c_str(), join({ a->source.get(), a->target.get(), num(a->compress) }));
    i = 0;
    for (cmnode* m = d.components.first(); m; m = d.components.next(m), i++) {
        // Both lists hold pointers. indexof turns them into positions that match the event and
        // comp keys of this dump.
        std::string ev, sub;
        for (int k = 0; k < m->events.count(); k++)
            ev += (k ? "," : "") + num(d.events.indexof(m->events[k]));
        for (int k = 0; k < m->subs.count(); k++)
            sub += (k ? "," : "") + num(d.components.indexof(m->subs[k]));
        line(("comp" + num(i)).c_str(), join({ num(m->exclusive), num(m->leaf), num(m->expanded), m->name.text(), m->description.text(), m->preselected.text(), m->enabled.text(), "[" + ev + "]", "[" + sub + "]" }));
    }
    line("dlg.files", refs(d.dialogs.files));
    i = 0;
    for (udnode* u = d.dialogs.first(); u; u = d.dialogs.next(u), i++) {
        std::string k = "dlg" + num(i);
        line(k.c_str(), join({ num(u->cx), num(u->cy), num(u->width), num(u->height), num(u->helpid), num(u->billboard), u->name.text(), u->title.text() }));
        int j = 0;
        for (ucnode* t = u->controls.first(); t; t = u->controls.next(t), j++)
            line((k + ".ctl" + num(j)).c_str(), join({ num(t->type), num(t->x), num(t->y), num(t->w), num(t->h), num(t->retval), num(t->readonly), hexof(&t->bitmap), t->textfile.text(), t->text.text(), t->strings.text() }));
    }
    docsum* m = d.summary;
    line("summary", join({ m->creator.text(), m->company.text(), m->keywords.text(), m->internet.text(), m->compuserve.text(), m->phone.text(), m->fax.text(), m->comment.text(), stamp(m->date) }));
    std::string flags;
    for (int k = 0; k < nlangflags; k++)
        flags += (k ? "," : "") + num(d.languages.flags[k]);
    line("languages", join({ num(d.languages.deflang), flags }));
    line("projectdir", d.projectdir.get());
    line("projectfile", d.projectfile.get());
    // dfxl is pointed at the project's file list while the screen is written and is reset straight
    // afterwards, so the setting does not outlast this one write.
    dfxl.designate(&d.build->files);
    line("screen", hexof(d.screen));
    dfxl.designate(nullptr);
    instldr* l = d.loader;
    line("loader", join({ num(l->freespace), num(l->fromdos), num(l->callsetup), l->icon.get(), l->message.text() }));
    line("uninstaller", join({ num(d.uninstaller->ui), num(d.uninstaller->mintime) }));
}

}

int main(int argc, char** argv)
{
    setchecklog("NUL");         // no check report may stop the peer with a message box
    // Has to come before a load, which needs the kinds to create the events it finds in the file.
    registertestkinds();
    if (argc == 3 && !strcmp(argv[1], "dump")) {
        if (!thedoc.load(argv[2]))
            return 1;
        dump();
        return 0;
    }
    if (argc == 4 && !strcmp(argv[1], "resave")) {
        if (!thedoc.load(argv[2]))
            return 1;
        // Sets the path directly instead of calling setpath, which would count an update and
        // change the project directory. The file written to OUT therefore keeps the counters and
        // directory that were loaded from IN.
        thedoc.projectfile.set(argv[3]);
        return thedoc.save() ? 0 : 1;
    }
    fprintf(stderr, "usage: docpeer dump FILE | resave IN OUT\n");
    // Wrong arguments get a code of their own, so the caller can tell them from a file that fails
    // with 1.
    return 2;
}

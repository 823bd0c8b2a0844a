/*
 * Builds a current project from an old one that has already been read. The entry point at the end
 * empties the target document, copies the settings and screen texts, then walks the old script
 * once, appending one or more events per record through a shared builder. Four record types each
 * unfold a whole list of the old document between two marker events, and the index where such a
 * run starts is kept. Components come last, because their old list indexes become event pointers
 * by way of those starts. The builder remembers the first failure, and the later stages check it
 * before going on.
 */
#include "upgrade.h"
#include "evaskui.h"
#include "evautox.h"
#include "evcmpstr.h"
#include "evdone.h"
#include "evexec.h"
#include "evff.h"
#include "evfile.h"
#include "evgetini.h"
#include "evgetreg.h"
#include "evkind.h"
#include "evmsgbox.h"
#include "evpmitem.h"
#include "evprmstr.h"
#include "evprmyn.h"
#include "evsetini.h"
#include "evsetreg.h"
#include "evsplt.h"
#include "evuninst.h"
#include "evwelcome.h"

#include <new>
#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Old codes to current ones, pairs ended by from = -1. Old files hold any
// value here, so an unknown one is no fault: it keeps the kind's default.
struct xlpair {
    int from;
    int to;
};

// Old registry roots and value types to the current codes.
const xlpair roots[] = { { 0, 1 }, { 1, 2 }, { 2, 0 }, { 3, 3 }, { -1, -1 } };
// The old binary values name the file that holds the bytes.
const xlpair vtypes[] = { { 1, 0 }, { 2, 1 }, { 3, 4 }, { 4, 2 }, { 7, 5 }, { -1, -1 } };
// Old code 0 has no pair here, so a file entry holding 0 keeps the comparison its new event was
// created with.
const xlpair cmps[] = { { 1, 3 }, { 2, 4 }, { 3, 5 }, { 4, 6 }, { -1, -1 } };
// The old end modes to "how to end": 1 reboots Windows, 2 DOS.
const xlpair endings[] = { { 0, 0 }, { 1, 2 }, { 2, 3 }, { 3, 0 }, { -1, -1 } };

// The first matching pair wins; without a match the target is not written, so the caller must have
// given it a usable value before. With cmps, 2 gives 4, while 9 runs to the end mark and changes
// nothing.
void mapto(const xlpair* table, int from, int* to)
{
    for (; table->from != -1; table++)
        if (table->from == from) {
            *to = table->to;
            return;
        }
}

// The events of the conversion, appended to the script in order. Every old
// text reaches the new document through set, join or path: a text longer
// than a project file holds stops the conversion, named by where it came
// from (the record being converted), rather than fail the save in silence.
class builder {
public:
    // Both arguments are kept by address and must outlive the builder.
    builder(zqdoc& d, upnotes* n) : doc(d), notes(n) {}

    // T must be the class that the kind numbered type creates, since nothing checks the cast
    // below. Null means nothing was appended and the failure is recorded. A condition that is too
    // long also records a failure but still returns the event, so a non-null result does not prove
    // success.
    template<class T>
    T* add(int type, const dstring* condition = nullptr)
    {
        evkind* k = getevkind(type);
        event* e = k ? k->create() : nullptr;
        // An unregistered kind and a failed creation end alike, as out of memory.
        if (!e) {
            nomem();
            return nullptr;
        }
        // The event joins the document before its fields are filled, so a text that fails later
        // does not leave it without a holder.
        doc.events.insertafter(tail, e);
        tail = e;
        if (condition)
            set(e->condition, *condition);
        return static_cast<T*>(e);
    }
    // Also the zero-based index the next added event will have, which is how the group starts are
    // taken.
    int count() const { return doc.events.count(); }
    void set(dstring& to, const char* text)
    {
        // The length is tested first, so a text that is too long leaves the target as it was and
        // is not reported as lack of memory.
        if (fits(strlen(text)) && !to.set(text))
            nomem();
    }
    void set(dstring& to, const dstring& text) { set(to, text.text()); }
    // Old texts a to b of a record, joined by CR LF.
    void join(dstring& to, const vdesc* v, int a, int b)
    {
        // The joined length is worked out before anything is changed. Texts of 10, 0 and 5 bytes
        // give 10 + 2 + 2 + 5 = 19: an empty text still gets its line break. Positions a and b
        // count from 1, hence the i - 1.
        size_t n = 0;
        for (int i = a; i <= b; i++)
            n += strlen(v->texts[i - 1].text()) + (i > a ? 2 : 0);
        if (!fits(n))
            return;
        // Empties the field first, as the loop only appends and would otherwise extend a default
        // text.
        if (!to.clear())
            nomem();
        for (int i = a; i <= b; i++) {
            if (i > a && !to.append("\r\n"))
                nomem();
            if (!to.append(v->texts[i - 1].text()))
                nomem();
        }
    }
    // dir "\" name
    void path(dstring& to, const dstring& dir, const dstring& name)
    {
        // The 1 is the backslash, which is put in whatever dir holds: "C:\APP" and "A.TXT" make 6
        // + 1 + 5 = 12 bytes.
        if (fits(strlen(dir.text()) + 1 + strlen(name.text()))
            && (!to.set(dir.text()) || !to.append("\\") || !to.append(name.text())))
            nomem();
    }
    // What is being converted, for the author: "script record 3 (...)". The
    // texts are literals or the static call forms; they are only put
    // together when a text is too long.
    void at(const char* what, int n, const char* more = nullptr)
    {
        where = what;
        // A number of 0 is left out of the wording, as for the application name, of which there is
        // one.
        whereno = n;
        wheremore = more;
    }
    // With a record number and a call form this reads like "script record 3 (Execute(...))".
    std::string place() const
    {
        std::string t = where;
        if (whereno > 0)
            t += " " + std::to_string(whereno);
        if (wheremore)
            t += std::string(" (") + wheremore + ")";
        return t;
    }
    // A later lack of memory does not replace an earlier status, so the caller reports what went
    // wrong first.
    void nomem()
    {
        if (!failed)
            status = upconvnomem;
        failed = 1;
    }
    // Exactly maxstrlen bytes still fit. The answer concerns this length alone: after a failure a
    // short text still gets 1, so loops that must stop test failed instead.
    int fits(size_t n)
    {
        if (n <= maxstrlen)
            return 1;
        if (!failed) {
            status = upconvtoolong;
            // Worded as the middle of a sentence: upconvrun puts the file name before it and the
            // limit after it.
            notes->toolong = "the text of " + place() + " has " + std::to_string(n) + " bytes";
        }
        failed = 1;
        return 0;
    }

    zqdoc& doc;
    upnotes* notes;
    // The last event appended; null until the first one, which fits a list that was emptied
    // beforehand.
    event* tail = nullptr;
    // Kept as a bare pointer, like wheremore, so the text must stay alive until the next call of
    // at.
    const char* where = "";
    int whereno = 0;
    const char* wheremore = nullptr;
    // Once set it stays set for the whole conversion.
    int failed = 0;
    int status = upconvok;      // the first failure's
};

// These index offsets and made, both of four entries. The script loop fills made by record type
// minus 3 while the cases fill offsets by name, so the two agree only as long as files, items,
// inis and regs are 0 to 3 in this order.
enum { files = cdesc::files, items = cdesc::items, inis = cdesc::inis, regs = cdesc::regs };

// The old script records by their call forms, with "..." for the texts.
const char* callform(int type)
{
    // The position is the old record type, so an entry may not be moved or dropped: 13 is
    // MessageBox, 35 the comparison.
    static const char* const forms[] = {
        "Welcome()", "AskUserInfo()", "SelectComponents()", "DoFiles()", "CreatePMitems()",
        "SetINIentries()", "SetRegKeys()", "... = ...", "Execute(...)", "ShowCompleteDialog()",
        "ExecuteUserCode(...)", "ModifyAutoexec()", "ModifyConfig()", "MessageBox(...)",
        "... = GetWindowsDir()", "... = GetWindowsSystemDir()", "... = GetTempDir()",
        "... = GetCDRootDir(...)", "SearchFile(..., ...)", "... = GetINIEntryValue(...)",
        "... = GetRegKeyValue(...)", "... = itoa(...)", "... = ...", "... = PromptYesNo(...)",
        "GetWindowsVersion(..., ...)", "... = GetCPU()", "CheckMathCPUExist()",
        "CheckIn386EnhancedMode()", "... = GetTotalSpaceNeeded()", "... = StrToInt(...)",
        "... = GetSourceDir()", "SplitPath(...)", "... = CheckComponentSelected(...)",
        "... = PromptString(...)", "AbortInstall()", "... = ...(..., ...)",
    };
    // The type comes from the old file and can be any number, so it is checked at both ends before
    // it is used as an index.
    return type >= 0 && type < (int)(sizeof forms / sizeof forms[0]) ? forms[type] : "unknown";
}

// Each entry makes exactly one event, whatever its kind. Components refer to files by position, so
// skipping an entry or adding a second event would shift every reference after it.
void addfileentry(builder& b, const fdesc* f, int n)
{
    b.at("file entry", n);
    switch (f->kind) {
    case fdesc::install: {
        evfile* e = b.add<evfile>(3, &f->condition);
        if (!e)
            return;
        e->prep = f->ints[1];
        e->xfer = f->ints[2];
        // The event's own comparison stays when the old code is not in the table.
        mapto(cmps, f->ints[7], &e->cmp);
        e->create = f->ints[4];
        e->font = f->ints[5];
        // Zero does not clear undo; it leaves the value the event was created with.
        if (f->ints[3])
            e->undo = 1;
        b.set(e->local, f->source);
        // The fields stand in the order of the old texts 0 to 4.
        dstring* t[] = { &e->note, &e->srcdir, &e->tgtdir, &e->srcname, &e->tgtname };
        for (int i = 0; i < 5; i++)
            b.set(*t[i], f->texts[i]);
        break;
    }
    case fdesc::rename: {
        ev2ss* e = b.add<ev2ss>(42, &f->condition);
        if (e) {
            b.path(e->text1(), f->dir, f->name);
            b.path(e->text2(), f->newdir, f->newname);
        }
        break;
    }
    // Removal becomes event 43; a kind that is none of install, rename and remove becomes 44.
    default: {
        ev1ss* e = b.add<ev1ss>(f->kind == fdesc::remove ? 43 : 44, &f->condition);
        if (e)
            b.path(e->text(), f->dir, f->name);
        break;
    }
    }
}

// One event per item in list order, as components count on it. A text that is too long does not
// end the loop; the builder has already kept that first failure and the caller stops afterwards.
void additems(builder& b, const zqdoc22& old)
{
    int n = 0;
    for (const idesc* i = old.items.first(); i; i = old.items.next(i)) {
        b.at("program item", ++n);
        evpmitem* e = b.add<evpmitem>(4);
        if (!e)
            return;
        e->icon = i->icon;
        b.set(e->item, i->item);
        b.set(e->group, i->group);
        b.set(e->cmdline, i->cmdline);
        b.set(e->iconpath, i->iconpath);
        b.set(e->workdir, i->workdir);
    }
}

// Follows the same one event per entry rule as the program items.
void addinis(builder& b, const zqdoc22& old)
{
    int n = 0;
    for (const edesc* i = old.inis.first(); i; i = old.inis.next(i)) {
        b.at("INI entry", ++n);
        evsetini* e = b.add<evsetini>(5);
        if (!e)
            return;
        e->action = i->mode;
        b.set(e->file, i->file);
        b.set(e->section, i->section);
        b.set(e->key, i->entry);
        b.set(e->value, i->value);
    }
}

void addregs(builder& b, const zqdoc22& old)
{
    int n = 0;
    for (const rdesc* r = old.regs.first(); r; r = old.regs.next(r)) {
        b.at("registry value", ++n);
        evsetreg* e = b.add<evsetreg>(6);
        if (!e)
            return;
        // Root 2 becomes 0 and root 0 becomes 1, so the codes cannot be copied straight over; an
        // unlisted root keeps the event's default.
        mapto(roots, r->root, &e->root);
        mapto(vtypes, r->type, &e->vtype);
        b.set(e->key, r->key);
        b.set(e->name, r->name);
        b.set(e->value, r->value);
    }
}

// The one-line kinds: each old text n goes to the field listed n-th.
void addscript(builder& b, const zqdoc22& old, const vdesc* v, int at, int offsets[4])
{
    // Set before any text is copied, so a failure names this record; the group cases replace it
    // with the name of each entry. The texts and numbers below are indexed without a size check,
    // so a record must hold what its case reads, such as seven texts for type 33.
    b.at("script record", at, callform(v->type));
    const dstring* c = &v->condition;
    const std::vector<dstring>& t = v->texts;
    const std::vector<int>& n = v->ints;
    switch (v->type) {
    case 0:
        if (evwelcome* e = b.add<evwelcome>(0, c))
            b.join(e->text, v, 1, 5);
        break;
    case 1:
        if (evaskui* e = b.add<evaskui>(1, c))
            e->saveinfo = n[0];
        break;
    case 2:
        b.add<event>(2, c);
        break;
    case 3:
        b.add<event>(33);
        // Taken after the opening marker, so it is the index of the first file. With two events
        // before the group, marker 33 has index 2 and this stores 3. A second record of the same
        // type would move the start to its own run.
        offsets[files] = b.count();
        {
            int k = 0;
            // The entry function returns nothing, so failed is what ends this loop.
            for (const fdesc* f = old.filelist.first(); f && !b.failed; f = old.filelist.next(f))
                addfileentry(b, f, ++k);
        }
        b.add<event>(34);
        break;
    case 4:
        b.add<event>(35);
        offsets[items] = b.count();
        additems(b, old);
        b.add<event>(36);
        // The uninstall event takes the group of the first item and is left out when there are no
        // items. It follows the closing marker, so the item indexes are not disturbed.
        if (old.items.first())
            if (evuninst* u = b.add<evuninst>(41))
                b.set(u->group, old.items.first()->group);
        break;
    case 5:
        b.add<event>(37);
        offsets[inis] = b.count();
        addinis(b, old);
        b.add<event>(38);
        break;
    case 6:
        b.add<event>(39);
        offsets[regs] = b.count();
        addregs(b, old);
        b.add<event>(40);
        break;
    case 7:     // the result variable, the expression
    case 21:
    case 22:
    case 24:
    case 29:
        // Types 7, 21, 22, 24 and 29 become events 19, 25, 20, 29 and 26; they share this case
        // because each carries two texts in the same order.
        if (ev2ss* e = b.add<ev2ss>(v->type == 7 ? 19 : v->type == 21 ? 25 : v->type == 22 ? 20
                                    : v->type == 24 ? 29 : 26, c)) {
            b.set(e->text1(), t[0]);
            b.set(e->text2(), t[1]);
        }
        break;
    case 8:
        if (evexec* e = b.add<evexec>(7, c)) {
            e->wait = n[0] ? 1 : 0;
            b.set(e->cmdline, t[0]);
            b.set(e->retvar, t[1]);
        }
        break;
    case 9:
        if (evdone* e = b.add<evdone>(8, c)) {
            mapto(endings, old.endmode(), &e->how);
            e->now = 0;
            e->notify = 1;
        }
        break;
    case 10:
    case 14:
    case 15:
    case 16:
    case 25:
    case 26:
    case 27:
    case 28: {
        // Each case label above needs a pair here. Without one, kind would stay 0, which creates a
        // welcome event that the cast would then treat as an ev1ss.
        static const xlpair kinds[] = { { 10, 9 }, { 14, 14 }, { 15, 15 }, { 16, 16 }, { 25, 30 },
                                        { 26, 31 }, { 27, 32 }, { 28, 18 }, { -1, -1 } };
        int kind = 0;
        mapto(kinds, v->type, &kind);
        if (ev1ss* e = b.add<ev1ss>(kind, c))
            b.set(e->text(), t[0]);
        break;
    }
    case 11:
    case 12:
        if (evautox* e = b.add<evautox>(10, c)) {
            // The text comes from the old document as a whole, not from the record, which just
            // tells which of the two files is meant.
            b.set(e->autox, v->type == 11 ? old.autoexec : old.configsys);
            e->config = v->type == 12;
            e->silent = 0;
            e->append = 1;
        }
        break;
    case 13:
        if (evmsgbox* e = b.add<evmsgbox>(11, c)) {
            e->help = n[0];
            b.join(e->prompt, v, 1, 3);
        }
        break;
    case 17:
        if (ev2ss* e = b.add<ev2ss>(17, c)) {
            b.set(e->text2(), t[0]);        // the error variable
            b.set(e->text1(), t[1]);        // the CD root
        }
        break;
    case 18:
        if (evff* e = b.add<evff>(22, c)) {
            e->from = 0;
            e->subdirs = n[0];
            dstring* to[] = { &e->retvar, &e->pathvar, &e->dir, &e->spec };
            for (int i = 0; i < 4; i++)
                b.set(*to[i], t[i]);
        }
        break;
    case 19:
        if (evgetini* e = b.add<evgetini>(23, c)) {
            dstring* to[] = { &e->dir, &e->file, &e->section, &e->key, &e->errvar, &e->valvar };
            for (int i = 0; i < 6; i++)
                b.set(*to[i], t[i]);
        }
        break;
    case 20:
        if (evgetreg* e = b.add<evgetreg>(24, c)) {
            mapto(roots, n[0], &e->root);
            dstring* to[] = { &e->key, &e->name, &e->errvar, &e->valvar };
            for (int i = 0; i < 4; i++)
                b.set(*to[i], t[i]);
        }
        break;
    case 23:
        if (evprmyn* e = b.add<evprmyn>(28, c)) {
            e->help = n[0];
            // join counts texts from 1 while t counts from 0: t[0] is text 1, the variable, and
            // the prompt is texts 2 to 4.
            b.join(e->prompt, v, 2, 4);
            b.set(e->var, t[0]);
        }
        break;
    case 31:
        if (evsplt* e = b.add<evsplt>(27, c)) {
            b.set(e->path, t[0]);
            b.set(e->dirvar, t[1]);
            b.set(e->namevar, t[2]);
        }
        break;
    case 33:
        if (evprmstr* e = b.add<evprmstr>(12, c)) {
            e->help = n[0];
            e->strtype = n[1] ? 1 : 0;
            e->chkspace = n[2];
            b.set(e->defval, t[0]);
            b.set(e->var, t[1]);
            // Texts 3 to 6 are t[2] to t[5], so t[6] below is the seventh text.
            b.join(e->message, v, 3, 6);
            b.set(e->space, t[6]);
        }
        break;
    case 34:
        if (evdone* e = b.add<evdone>(8, c)) {
            // A value the endings table does not yield, so an abort stays distinct from the normal
            // end made for type 9.
            e->how = 4;
            e->now = 1;
            e->notify = 0;
        }
        break;
    case 35:
        if (evcmpstr* e = b.add<evcmpstr>(21, c)) {
            e->casesens = n[0] ? 1 : 0;
            b.set(e->str1, t[0]);
            b.set(e->str2, t[1]);
            b.set(e->var, t[2]);
        }
        break;
    // Such a record adds no event but is still counted, so the numbers in messages keep matching
    // the old script. Group starts come from the event count and are not affected.
    default:    // 30, 32 and unknown types have no counterpart
        break;
    }
}

// Appends behind whatever the screen holds, which is nothing after the clearing in upgrade. A node
// is linked in before its texts are set, as with events.
void addtexts(builder& b, zqdoc& doc, const zqdoc22& old)
{
    gtnode* tail = doc.screen->texts.last();
    int n = 0;
    for (const tdesc* o = old.texts.first(); o && !b.failed; o = old.texts.next(o)) {
        b.at("screen text", ++n);
        gtnode* t = new (std::nothrow) gtnode;
        if (!t)
            return b.nomem();
        doc.screen->texts.insertafter(tail, t);
        tail = t;
        t->x = o->x;
        t->y = o->y;
        t->w = o->w;
        t->h = o->h;
        t->effect = o->effect;
        t->bold = o->bold;
        t->italic = o->italic;
        t->enabled = 1;
        t->colour = o->colour;
        b.set(t->text, o->text);
        b.set(t->font, o->font);
    }
}

// The builder's own support files and older project files do not travel as
// auxiliary files of a current project.
int isbuilderfile(const char* source)
{
    // Each name is looked for anywhere in the path, with case counting, so "C:\SRC\setup.inf"
    // matches through ".inf".
    static const char* const names[] = { "zqmaini.exe", "zunpack", "zqmain.hlp", ".inf", "defui.dat" };
    for (const char* n : names)
        if (strstr(source, n))
            return 1;
    return 0;
}

// A path that no path object holds leaves its record out; the author is told.
int pathfits(builder& b, int n, const char* what, const dstring& text)
{
    // A path of 259 characters passes and one of 260 does not; the number in the message has to
    // agree with this test.
    if (text.length() < maxpath)
        return 1;
    b.notes->leftout.push_back("Auxiliary file " + std::to_string(n) + ": its " + what + " has "
                               + std::to_string(text.length())
                               + " characters, more than the 259 a path holds");
    return 0;
}

void addauxfiles(builder& b, zqdoc& doc, const zqdoc22& old)
{
    afnode* tail = doc.auxfiles.last();
    int k = 0;
    for (const adesc* a = old.aux1.first(); a; a = old.aux1.next(a)) {
        // Counted before anything is skipped, so the number in a message is the file's place in
        // the old list.
        k++;
        if (isbuilderfile(a->source.text()))
            continue;
        // The single | runs both checks even when the first fails, so a record with two long paths
        // gets a note for each.
        if (!pathfits(b, k, "source path", a->source) | !pathfits(b, k, "target name", a->target))
            continue;
        afnode* n = new (std::nothrow) afnode;
        if (!n)
            return b.nomem();
        doc.auxfiles.insertafter(tail, n);
        tail = n;
        // The old flag has the opposite sense: 0 there means compressed.
        n->compress = a->uncompressed == 0;
        if (!n->source.set(a->source.text()) || !n->target.set(a->target.text()))
            return b.nomem();
    }
}

// References of a component to events of a kind whose group the script
// never made are left out, as are indexes beyond the script's end: they
// would name unrelated events.
void addcomponents(builder& b, zqdoc& doc, const zqdoc22& old, const int offsets[4], const int made[4])
{
    // All nodes are made before any is filled, because a component may list a sub-component that
    // comes later in the old list. The vector turns such a position into its node.
    std::vector<cmnode*> nodes;
    cmnode* tail = doc.components.last();
    for (const cdesc* o = old.components.first(); o; o = old.components.next(o)) {
        cmnode* c = new (std::nothrow) cmnode;
        if (!c)
            return b.nomem();
        doc.components.insertafter(tail, c);
        tail = c;
        nodes.push_back(c);
    }
    // The finished event list as an array, so that a start plus an index finds its event directly.
    std::vector<event*> script;
    for (event* e = doc.events.first(); e; e = doc.events.next(e))
        script.push_back(e);
    int i = 0;
    for (const cdesc* o = old.components.first(); o; o = old.components.next(o), i++) {
        cmnode* c = nodes[i];
        b.at("component", i + 1);
        c->exclusive = o->exclusive;
        c->leaf = o->leaf;
        b.set(c->name, o->name);
        b.set(c->description, o->description);
        if (b.failed)
            return;
        // A leaf refers to events, any other component to its sub-components.
        if (o->leaf) {
            b.set(c->preselected, o->preselected);
            b.set(c->enabled, o->enabled);
            if (b.failed)
                return;
            for (int kind = files; kind <= regs; kind++) {
                if (!made[kind])
                    continue;
                for (int k : o->index[kind]) {
                    // With the file run starting at 3, old file index 2 is event 5.
                    size_t at = (size_t)offsets[kind] + (size_t)k;
                    if (at < script.size() && !c->events.append(script[at]))
                        return;
                }
            }
        } else {
            c->expanded = o->expanded;
            for (int k : o->index[cdesc::subs])
                if (!c->subs.append(nodes[k]))
                    return;
        }
    }
}

}

// The result is upconvok or the first failure recorded. After a failure the document may be partly
// filled, and upconvrun then does not save it. Records left out do not change the result; they are
// reported through notes.
int upgrade(const zqdoc22& old, zqdoc& doc, const char* outpath, upnotes* notes)
{
    builder b(doc, notes);
    b.at("the application name", 0);
    // Tested before the new document is made, so a name that is too long leaves doc untouched.
    if (!b.fits(old.appname.length()))
        return b.status;
    if (!doc.newdoc(old.appname.text(), outpath))
        return upconvbad;
    // A converted project starts from the old one's texts and script alone.
    doc.screen->texts.clear();
    // Must come before the first event is added, as the builder starts with no last event and
    // takes the list to be empty.
    doc.events.clear();

    ginfo* g = doc.info;
    g->mincopytime = old.header[4];
    g->use3d = old.header[5];
    g->closepm = old.header[8];
    g->version1 = (uint32_t)old.header[13];
    g->version2 = (uint32_t)old.header[14];
    // Just the value 0 is carried over; with any other the new document keeps its own setting.
    if (old.callsetup() == 0)
        doc.loader->callsetup = 0;

    addtexts(b, doc, old);
    if (!b.failed)
        addauxfiles(b, doc, old);
    int offsets[4] = { 0, 0, 0, 0 };
    int made[4] = { 0, 0, 0, 0 };
    int n = 0;
    for (const vdesc* v = old.script.first(); v && !b.failed; v = old.script.next(v)) {
        // Marked from the record itself, so a group counts as made even when its list is empty.
        if (v->type >= 3 && v->type <= 6)
            made[v->type - 3] = 1;
        addscript(b, old, v, ++n, offsets);
    }
    // Has to follow the whole script, since it needs the complete event list and the final group
    // starts.
    if (!b.failed)
        addcomponents(b, doc, old, offsets, made);
    return b.status;
}

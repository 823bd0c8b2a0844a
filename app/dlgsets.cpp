/*
 * Runs the modal dialogs for the project's settings. Most edit functions hand a part of thedoc to
 * editcopy, which duplicates it, runs a dialog over the duplicate and, on OK, puts the duplicate
 * in the document and counts one edit. A dialog binds its controls to fields in bindall;
 * setdlg::handle commits the group on OK and then asks finalcheck. Languages take another path:
 * langdlg keeps its own buffers and writes to the document's set only after its check passes.
 */
#include "dlgsets.h"
#include "application.h"
#include "comdlg.h"
#include "helpsys.h"
#include "instscr.h"
#include "later.h"
#include "zqdoc.h"

#include <new>
#include <string.h>

void countedit()
{
    thedoc.current.edits++;
}

INT_PTR setdlg::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // bindall adds every control to the group, so the group must be empty first.
        group.clear();
        bindall();
        centre();
        return TRUE;
    case WM_DESTROY:
        closing();
        return FALSE;
    case WM_COMMAND:
        switch (cmdid(wp)) {
        case IDOK:
            // The order matters: finalcheck reads values that commitall has just stored. If either
            // refuses, the dialog stays open.
            if (group.commitall() && finalcheck())
                EndDialog(wnd, 0);
            return TRUE;
        case IDCANCEL:
            // Any result but 0 makes runon return 0, and editcopy then throws the copy away.
            EndDialog(wnd, 1);
            return TRUE;
        case helpquery:
            // A dialog procedure's return value only says that the message was handled; the answer
            // for the sender has to go through DWLP_MSGRESULT.
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, helpctx);
            return TRUE;
        }
        // A helpid of 0 means the dialog has no Help button.
        if (helpid && cmdid(wp) == helpid) {
            apphelp.showactive();
            return TRUE;
        }
        break;
    }
    // The group first: a control that got the focus marks itself modified.
    if (group.command(msg, wp, lp))
        return TRUE;
    return other(msg, wp, lp) ? TRUE : FALSE;
}

// Gives the control its window and its validator, then joins it to the group. The caller attaches
// the field afterwards with a call such as bindint or binddstr. Passing 0 for v gives a plain
// davalid, as the check boxes and combos do.
void setdlg::add(dactl* c, int id, davalid* v)
{
    c->bind(wnd, id, v ? v : new davalid);
    group.add(c);
}

namespace {

davalid* textupto(const char* msg, int max)
{
    davalid* v = new davalid;
    v->textlen(msg, 0, max);
    return v;
}

davalid* anytext()
{
    return textupto("", INT_MAX);
}

davalid* anypath()
{
    davalid* v = new davalid;
    // One less than maxpath leaves room for the ending null in a buffer of maxpath characters.
    v->pathlen("", 0, maxpath - 1);
    return v;
}

davalid* anyuint()
{
    davalid* v = new davalid;
    v->uintrange("", 0, UINT_MAX);
    return v;
}

davalid* anyint()
{
    davalid* v = new davalid;
    v->intrange("", INT_MIN, INT_MAX);
    return v;
}

// One part of a version a.b.c.d: a 16-bit number.
davalid* versionpart()
{
    davalid* v = new davalid;
    v->intrange("", 0, 65535);
    return v;
}

// The controls write straight into the copy, so Cancel needs no undo here. Button 104, the icon
// picker, arrives through other because it is not a bound control.
class loaderdlg : public setdlg {
public:
    explicit loaderdlg(instldr* c) : copy(c) { helpctx = 9; helpid = 105; }
    void bindall() override
    {
        add(&message, 102, textupto("message is too long", 80));
        message.binddstr(&copy->message);
        add(&space, 107, anyuint());
        space.binduint(&copy->freespace);
        add(&icon, 103, anypath());
        icon.bindpath(&copy->icon);
        add(&setup, 101, 0);
        setup.bindint(&copy->callsetup);
        add(&dos, 106, 0);
        dos.bindint(&copy->fromdos);
    }
    int other(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg != WM_COMMAND || cmdid(wp) != 104)
            return 0;
        opnfile f;
        f.title = "Pick Icon File";
        // The filter is a list of description and pattern pairs, each string ended by a null and
        // the list by one more.
        f.filter = "Icon File (*.ico)\0*.ico\0\0";
        stcpath p;
        // The chosen path only goes into the edit; copy->icon gets it at the commit on OK, like a
        // typed path.
        if (f.run(wnd, &p))
            icon.settext(p.get());
        return 1;
    }
    instldr* copy;
    daedit message, space, icon;
    dacheck setup, dos;
};

class uninstdlg : public setdlg {
public:
    explicit uninstdlg(uninst* c) : copy(c) { helpctx = 12; helpid = 103; }
    void bindall() override
    {
        add(&ui, 101, 0);
        ui.addf("Simple");
        ui.addf("Advanced");
        ui.addf("None");
        ui.bindint(&copy->ui);
        add(&mintime, 102, anyuint());
        mintime.binduint(&copy->mintime);
    }
    uninst* copy;
    dacombo ui;
    daedit mintime;
};

class summarydlg : public setdlg {
public:
    explicit summarydlg(docsum* c) : copy(c) { helpctx = 4; helpid = 114; }
    void bindall() override
    {
        struct { daedit* e; int id; dstring* field; } texts[] = {
            { &edits[0], 102, &copy->creator }, { &edits[1], 104, &copy->company },
            { &edits[2], 105, &copy->keywords }, { &edits[3], 108, &copy->internet },
            { &edits[4], 109, &copy->compuserve }, { &edits[5], 110, &copy->phone },
            { &edits[6], 111, &copy->fax }, { &edits[7], 106, &copy->comment },
        };
        // Each row pairs one edit with its control id and its field in the copy, so a new text
        // needs a row here and a larger edits array.
        for (auto& t : texts) {
            add(t.e, t.id, anytext());
            t.e->binddstr(t.field);
        }
        add(&date, 103, new davaldate);
        // The static_cast compiles only if the field is, or derives from, a SYSTEMTIME; a direct
        // cast to char* would accept any type.
        date.bindbuf((char*)static_cast<SYSTEMTIME*>(&copy->date));
    }
    docsum* copy;
    daedit edits[8];
    daedit date;
};

class ginfodlg : public setdlg {
public:
    explicit ginfodlg(ginfo* c) : copy(c)
    {
        helpctx = 6;
        helpid = 114;
        // The four version edits work on parts, not on the copy. The high half of version1 comes
        // first: 0x00030001 shows as 3 and 1.
        parts[0] = (int)(copy->version1 >> 16);
        parts[1] = (int)(copy->version1 & 0xFFFF);
        parts[2] = (int)(copy->version2 >> 16);
        parts[3] = (int)(copy->version2 & 0xFFFF);
    }
    void bindall() override
    {
        add(&name, 101, anytext());
        name.binddstr(&copy->appname);
        const int ids[4] = { 110, 102, 104, 105 };
        for (int i = 0; i < 4; i++) {
            add(&version[i], ids[i], versionpart());
            version[i].bindint(&parts[i]);
        }
        add(&mintime, 103, anyint());
        mintime.bindint(&copy->mincopytime);
        add(&use3d, 107, 0);
        use3d.bindint(&copy->use3d);
        add(&closepm, 108, 0);
        closepm.bindint(&copy->closepm);
    }
    // Each part was checked to fit its 16 bits.
    int finalcheck() override
    {
        // Joins the parts again, 3 and 1 giving 0x00030001. The cast comes before the shift
        // because 65535 << 16 would overflow an int.
        copy->version1 = ((uint32_t)parts[0] << 16) | (uint32_t)parts[1];
        copy->version2 = ((uint32_t)parts[2] << 16) | (uint32_t)parts[3];
        return 1;
    }
    ginfo* copy;
    int parts[4];
    daedit name, version[4], mintime;
    dacheck use3d, closepm;
};

// Works on the document's own language set, so the edits stay in deflang and flags until
// finalcheck accepts them. Cancel, or a refused OK, leaves the target as it was.
class langdlg : public setdlg {
public:
    explicit langdlg(langset* s) : target(s)
    {
        helpctx = 10;
        helpid = 120;
        deflang = s->deflang;
        memcpy(flags, s->flags, sizeof flags);
    }
    void bindall() override
    {
        for (int i = 0; i < nlanguages; i++) {
            // Id 112 belongs to the combo below, so the check boxes step over it: i = 10 gives 111
            // and i = 11 gives 113.
            add(&checks[i], i < 11 ? 101 + i : 102 + i, 0);
            checks[i].bindint(&flags[i]);
        }
        add(&def, 112, 0);
        // Lines are added in language order, since finalcheck uses the combo's value as an index
        // into flags.
        for (int i = 0; i < nlanguages; i++)
            def.addf("%s", langlabel(i));
        def.bindint(&deflang);
    }
    int finalcheck() override
    {
        // The range test keeps the lookup inside flags; a value outside the range is accepted
        // without a check.
        if (deflang >= 0 && deflang < nlangflags && !flags[deflang]) {
            errorboxowned(wnd, "Default language isn't supported");
            return 0;
        }
        target->deflang = deflang;
        memcpy(target->flags, flags, sizeof flags);
        return 1;
    }
    // The language table spells one name "Finish"; the dialog shows the language.
    static const char* langlabel(int i)
    {
        return i == 11 ? "Finnish" : langname(i);
    }
    langset* target;
    int deflang;
    int flags[nlangflags];
    dacheck checks[nlanguages];
    dacombo def;
};

// The private copy an editor works on.
template<class T>
T* duplicate(const T& part)
{
    // Gives null when there is no memory for the object. For an instscr, overload resolution
    // prefers the plain function below to this template.
    return new (std::nothrow) T(part);
}

// The screen's copy is whole only when every text came along.
instscr* duplicate(const instscr& part)
{
    instscr* copy = new (std::nothrow) instscr;
    if (copy && !copy->assign(part)) {
        delete copy;
        copy = nullptr;
    }
    return copy;
}

// Edit on a copy: the copy replaces the part on OK and counts one edit. A
// copy that cannot be made is reported and nothing is edited.
template<class T>
void editcopy(T*& part, int (*runner)(T*))
{
    // A project without this part has nothing to edit, and the command does nothing.
    if (!part)
        return;
    T* copy = duplicate(*part);
    if (!copy) {
        nomemorybox();
        return;
    }
    if (runner(copy)) {
        // part is a reference to the document's own pointer, so the assignment changes the
        // document. A pointer to the old part taken before the dialog is dead from here on.
        delete part;
        part = copy;
        countedit();
    } else {
        delete copy;
    }
}

}

// These runners return 1 for OK and count no edit; that is left to the edit functions below.
int runloader(instldr* copy) { loaderdlg d(copy); return d.runon("DLGILDR"); }
int rununinst(uninst* copy) { uninstdlg d(copy); return d.runon("DLGUNINST"); }
int runsummary(docsum* copy) { summarydlg d(copy); return d.runon("DLGDOCSUM"); }
int runginfo(ginfo* copy) { ginfodlg d(copy); return d.runon("DLGEDITGINFO"); }
int runlangs(langset* set) { langdlg d(set); return d.runon("DLGLANGSET"); }

void editloader() { editcopy(thedoc.loader, runloader); }
void edituninstaller() { editcopy(thedoc.uninstaller, rununinst); }
void editsummary() { editcopy(thedoc.summary, runsummary); }
void editginfo() { editcopy(thedoc.info, runginfo); }

void editlanguages()
{
    // The document holds the set by value, so there is no pointer for editcopy to swap.
    if (runlangs(&thedoc.languages))
        countedit();
}

// designscreen fits in as a runner: it takes the copy and returns nonzero to keep it.
void editscreen() { editcopy(thedoc.screen, designscreen); }

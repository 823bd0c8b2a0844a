#include "bstyles.h"
#include "application.h"
#include "check.h"
#include "dlgsets.h"
#include "editxs.h"
#include "helpsys.h"
#include "listedit.h"
#include "subdlg.h"
#include "zqdoc.h"

#include <new>
#include <stdio.h>

namespace {

// Gives null without a valid project or build part, and the commands below treat null as nothing
// to work on.
bstl* currentstyle()
{
    return thedoc.valid && thedoc.build ? thedoc.build->currentstyle() : nullptr;
}

// A page of the style dialog: its controls are bound each time it is shown.
class stylepage : public subdlgpage {
public:
    void close() override { group.clear(); }
    int reload() override { return 1; }
    int commit() override { return group.commitall(); }
    // Checking and storing are one step, so a page that passes has already written into the copy.
    // That is acceptable because editstyle deletes the copy when the dialog is cancelled.
    int validate() override { return group.commitall(); }
    int handle(UINT msg, WPARAM wp, LPARAM lp) override { return group.command(msg, wp, lp); }
    // Binds the control and enters it in the group, through which the page commits it and passes
    // it messages. A null v stands for no rule of its own and is replaced by a plain davalid.
    void bindctl(HWND host, dactl* c, int id, davalid* v)
    {
        c->bind(host, id, v ? v : new davalid);
        group.add(c);
    }
    // Not owned by the page. styledlg sets it in its constructor, before a page can be attached
    // and take addresses of its fields.
    bstl* copy = nullptr;
    dagroup group;
};

class floppypage : public stylepage {
public:
    // The key is the index of "Floppy" in combo 105, which styledlg passes to diskhost.show. Index
    // 0, "Hard drive", has no page.
    int key() override { return 1; }
    const char* templatename() override { return "DLGBSEDSUB01"; }
    void attach(HWND host) override
    {
        // attach runs again when the page is shown again, so the group is emptied first; otherwise
        // the same controls would be entered twice.
        group.clear();
        bindctl(host, &drive, 201, 0);
        // "[-a-]" is the form in which Windows list and combo boxes write a drive letter.
        for (char c = 'a'; c <= 'z'; c++)
            drive.addf("[-%c-]", c);
        drive.bindint(&copy->floppy);
        // The hint is offered in the drop-down list, while the value comes from the bound field of
        // the copy. Since these combos have an edit, other numbers can be typed.
        struct { int id; const char* hint; int* field; } nums[4] = {
            { 202, "512", &copy->clustersize }, { 203, "2847", &copy->clusters },
            { 204, "9", &copy->clusterentries }, { 205, "223", &copy->rootentries },
        };
        for (int i = 0; i < 4; i++) {
            bindctl(host, &geometry[i], nums[i].id, intvalid(0));
            SendDlgItemMessageA(host, nums[i].id, CB_ADDSTRING, 0, (LPARAM)nums[i].hint);
            geometry[i].bindint(nums[i].field);
        }
    }
    dacombo drive;
    dacomboedit geometry[4];
};

class timepage : public stylepage {
public:
    int key() override { return 2; }
    const char* templatename() override { return "DLGBSEDSUB02"; }
    void attach(HWND host) override
    {
        group.clear();
        char* st = (char*)static_cast<SYSTEMTIME*>(&copy->explicittime);
        bindctl(host, &date, 301, new davaldate);
        date.bindbuf(st);
        bindctl(host, &time, 302, new davaltime);
        time.bindbuf(st);
    }
    daedit date, time;
};

class styledlg : public setdlg {
public:
    // The copy belongs to the caller and must outlive the dialog, since the controls write
    // straight into its fields.
    explicit styledlg(bstl* c) : copy(c)
    {
        helpctx = 2;
        helpid = 112;
        floppy.copy = c;
        times.copy = c;
    }
    void bindall() override
    {
        add(&name, 101, textlenvalid(1));
        name.binddstr(&copy->name);
        struct { daedit* e; int id; varpath* p; } dirs[3] = {
            { &rundir, 102, &copy->rundir }, { &userdir, 103, &copy->userdir },
            { &tempdir, 110, &copy->tempdir },
        };
        for (auto& d : dirs) {
            add(d.e, d.id, pathvalid(0));
            d.e->bindpath(d.p);
        }
        add(&compiler, 104, 0);
        compiler.addf("None");
        compiler.addf("BC4.x, 5.x");
        compiler.addf("VC2.x, 4.x");
        compiler.bindint(&copy->compiler);
        add(&selfextract, 106, 0);
        selfextract.bindint(&copy->selfextract);

        // These two combos are filled by hand and not bound, because a new choice must also
        // exchange a page at once, which other() does. The order of their lines is the stored
        // value: "Explicit" is timemode 2.
        cbobj type(GetDlgItem(wnd, 105)), mode(GetDlgItem(wnd, 108));
        type.addf("Hard drive");
        type.addf("Floppy");
        mode.addf("Copy from source");
        mode.addf("Time of creation");
        mode.addf("Explicit");
        SendMessageA(type.wnd, CB_SETCURSEL, (WPARAM)copy->disktype, 0);
        SendMessageA(mode.wnd, CB_SETCURSEL, (WPARAM)copy->timemode, 0);
        diskhost.init();
        diskhost.socket.bind(wnd, 107);
        diskhost.add(&floppy);
        timehost.init();
        timehost.socket.bind(wnd, 109);
        timehost.add(&times);
        // The pages are shown last, when both hosts have their place in the dialog and know their
        // pages.
        diskhost.show(copy->disktype, 1);
        timehost.show(copy->timemode, 1);
    }
    int other(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_COMMAND && cmdcode(wp) == CBN_SELCHANGE) {
            int sel = (int)SendMessageA(cmdhwnd(lp), CB_GETCURSEL, 0, 0);
            // Without a selection CB_GETCURSEL gives -1, and then neither the field nor the page
            // changes.
            if (cmdid(wp) == 105 && sel >= 0) {
                copy->disktype = sel;
                diskhost.show(sel, 1);
                return 1;
            }
            if (cmdid(wp) == 108 && sel >= 0) {
                copy->timemode = sel;
                timehost.show(sel, 1);
                return 1;
            }
        }
        // The time page gets a message when the disk page has not taken it.
        return diskhost.command(msg, wp, lp) || timehost.command(msg, wp, lp);
    }
    // A failure on the disk page stops the check there, so the author meets one error message at a
    // time.
    int finalcheck() override { return diskhost.validate() && timehost.validate(); }
    void closing() override
    {
        diskhost.hide();
        timehost.hide();
    }
    bstl* copy;
    daedit name, rundir, userdir, tempdir;
    dacombo compiler;
    dacheck selfextract;
    floppypage floppy;
    timepage times;
    subdlgset diskhost, timehost;
};

class diskdlg : public nodeeditor<ddlist, ddnode> {
public:
    explicit diskdlg(ddlist* l) : nodeeditor(l) {}
    int helpcontext() override { return 18; }
    void init() override
    {
        description.bind(wnd, 102, textlenvalid(1));
        label.bind(wnd, 103, textlenvalid(0, 11));
        form.add(&description);
        form.add(&label);
    }
    const char* linelabel(ddnode* n) override { return n->description.text(); }
    // The list line shows the description, so a change to the label alone needs no new line text.
    int linechanges() override { return description.dirty(); }
    void clearform() override
    {
        description.attach(0);
        label.attach(0);
    }
    void bindrecord() override
    {
        ddnode* n = record();
        if (!n)
            return;
        description.binddstr(&n->description);
        label.binddstr(&n->label);
    }
    void insertfirst(int i) override
    {
        ddnode* n = cloneinto<ddnode>(items, i, nullptr);
        if (!n)
            return;
        // The record is numbered 1, giving "Installation Disk 1" and, padded to two digits,
        // "DISK01".
        n->description.printf("Installation Disk %d", 1);
        n->label.printf("DISK%02d", 1);
    }
    daedit description, label;
};

class locdlg : public dlgbox {
public:
    explicit locdlg(fllist* l) : locs(l) {}
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM) override
    {
        switch (msg) {
        case WM_INITDIALOG:
            // A node without a file still gets a line, an empty one, because show finds the node
            // by its line number. For the same reason the list box must not sort its lines.
            for (flnode* n = locs->first(); n; n = fllist::next(n))
                SendDlgItemMessageA(wnd, 101, LB_ADDSTRING, 0,
                    (LPARAM)(n->file() ? n->file()->localtext() : ""));
            show(nullptr);
            centre();
            return TRUE;
        case WM_COMMAND:
            switch (cmdid(wp)) {
            case IDOK:
            case IDCANCEL:
                EndDialog(wnd, cmdid(wp) == IDOK ? 0 : 1);
                return TRUE;
            case 114:
                apphelp.showactive();
                return TRUE;
            case helpquery:
                // A dialog procedure's TRUE merely says that the message was handled; the answer
                // itself travels in DWLP_MSGRESULT.
                SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 30);
                return TRUE;
            case 101:
                if (cmdcode(wp) == LBN_SELCHANGE) {
                    int i = (int)SendDlgItemMessageA(wnd, 101, LB_GETCURSEL, 0, 0);
                    show(i >= 0 ? locs->nodeat(i) : nullptr);
                }
                return TRUE;
            }
            // The check boxes show flags; a click changes nothing.
            return TRUE;
        }
        return FALSE;
    }
    // Empties the fields before filling them, so nothing of the previously shown node remains. A
    // null node leaves them empty and disabled.
    void show(flnode* n)
    {
        static const int texts[] = { 102, 103, 107, 108, 110, 111, 112, 113, 115 };
        static const int checks[] = { 104, 105, 106, 109 };
        distf* f = n ? n->file() : nullptr;
        char buf[64];
        for (int id : texts)
            SetDlgItemTextA(wnd, id, "");
        for (int id : checks)
            CheckDlgButton(wnd, id, BST_UNCHECKED);
        for (int id : texts)
            EnableWindow(GetDlgItem(wnd, id), n != nullptr);
        for (int id : checks)
            EnableWindow(GetDlgItem(wnd, id), n != nullptr);
        if (!n)
            return;
        // A node without a file keeps its file fields blank, but its offset, disks and source time
        // are still shown below.
        if (f) {
            SetDlgItemTextA(wnd, 102, f->localtext());
            SetDlgItemTextA(wnd, 103, f->archivetext());
            snprintf(buf, sizeof buf, "%u", (unsigned)f->origsize());
            SetDlgItemTextA(wnd, 107, buf);
            snprintf(buf, sizeof buf, "%u", (unsigned)f->compsize());
            SetDlgItemTextA(wnd, 108, buf);
            CheckDlgButton(wnd, 104, f->isaux() ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(wnd, 105, f->iscompressed() ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(wnd, 106, f->isprecompressed() ? BST_CHECKED : BST_UNCHECKED);
        }
        CheckDlgButton(wnd, 109, n->valid ? BST_CHECKED : BST_UNCHECKED);
        snprintf(buf, sizeof buf, "%u", (unsigned)n->offset);
        SetDlgItemTextA(wnd, 110, buf);
        snprintf(buf, sizeof buf, "%d", n->firstdisk);
        SetDlgItemTextA(wnd, 111, buf);
        snprintf(buf, sizeof buf, "%d", n->diskcount);
        SetDlgItemTextA(wnd, 112, buf);
        const SYSTEMTIME& t = n->sourcetime;
        snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
        SetDlgItemTextA(wnd, 113, buf);
        snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
        SetDlgItemTextA(wnd, 115, buf);
    }
    fllist* locs;
};

}

int runstyle(bstl* copy)
{
    styledlg d(copy);
    return d.runon("DLGBSED");
}

int rundiskdescs(ddlist* copy)
{
    diskdlg d(copy);
    // The dialog's 0 becomes a nonzero result here, in line with runstyle, where nonzero stands
    // for OK.
    return d.run("DLGEDITDDL") == 0;
}

void runlocations(fllist* locs)
{
    locdlg d(locs);
    d.run("DLGVIEWFLL");
}

void newstyle()
{
    if (!thedoc.valid || !thedoc.build)
        return;
    bsnode* n = new (std::nothrow) bsnode;
    if (!n)
        return;
    bslist& l = thedoc.build->styles;
    l.append(n);
    // The first style becomes the current one. Otherwise the index stays as it is, since appending
    // moves no other style.
    if (l.count() == 1)
        thedoc.build->current = 0;
    countedit();
}

void deletestyle()
{
    bstl* cur = currentstyle();
    if (!cur)
        return;
    bldinfo* b = thedoc.build;
    int i = b->current;
    deleteat(&b->styles, i);
    // The current style becomes the one that followed, or the one before when the last was
    // deleted. With three styles, deleting index 1 leaves 1, and deleting index 2 gives 1.
    // Deleting a sole style gives -1, no current style.
    b->current = i < b->styles.count() ? i : i - 1;
    countedit();
}

void editstyle()
{
    if (!currentstyle())
        return;
    bldinfo* b = thedoc.build;
    int i = b->current;
    bsnode* cur = b->styles.nodeat(i);
    bsnode* copy = new (std::nothrow) bsnode;
    if (!copy)
        return;
    // A failed copy and a cancelled dialog end alike: the copy is dropped, and the project keeps
    // its style and gets no countedit.
    if (!copy->assign(*cur) || !runstyle(copy)) {
        delete copy;
        return;
    }
    // The copy goes in behind the original before that is taken out, so it ends up at the same
    // index and b->current stays right. With i = 1, A B C becomes A B B' C and then A B' C.
    // removeat just unlinks the node, hence the separate delete.
    b->styles.insertafter(cur, copy);
    b->styles.removeat(i);
    delete cur;
    countedit();
}

void editdiskdescs()
{
    bstl* cur = currentstyle();
    check("QUARN", 10, cur != nullptr);
    if (cur)
        editlistcopy(cur->disks, rundiskdescs);
}

void viewlocations()
{
    bstl* cur = currentstyle();
    if (cur)
        runlocations(&cur->locations);
}

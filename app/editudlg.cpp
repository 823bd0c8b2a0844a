/*
 * Edits user dialogs and, one level down, the controls of the selected dialog. Both dialogs build
 * on nodeeditor: init binds the controls once, and bindrecord points them at the fields of the
 * current node whenever that changes. In the controls editor the type of a node also picks which
 * typepage is shown, and the page binds the fields peculiar to that type. The controls editor
 * works straight on the list inside the dialog's node, so a commit there is not undone by its
 * Cancel.
 */
#include "editudlg.h"
#include "dlgsets.h"
#include "editxs.h"
#include "later.h"
#include "listedit.h"
#include "subdlg.h"
#include "usrdlg.h"
#include "zqdoc.h"

namespace {

// The position here is the type number kept in ucnode and the key of the type's page, so a new
// name goes at the end and ntypes grows with it.
const char* const typenames[] = { "Static", "Bitmap", "Edit", "Combo", "Help Button",
    "Exit Button", "Editor" };
enum { ntypes = 7 };

const char* typename_(int t)
{
    // A number out of range gives an empty label instead of reading past the array.
    return t >= 0 && t < ntypes ? typenames[t] : "";
}

class ctldlg;

// The page of one control type in the frame 103.
class typepage : public grouppage {
public:
    typepage(ctldlg* d, int t, const char* name) : dlg(d), type(t), tmpl(name) {}
    int key() override { return type; }
    // Binds the page's fields to the controls of its template, then to the current node.
    void attach(HWND host) override;
    int reload() override;
    int handle(UINT msg, WPARAM wp, LPARAM lp) override;
    const char* templatename() override { return tmpl; }

    ctldlg* dlg;
    int type;
    const char* tmpl;
    daedit text, strings, file, retval;
    dacombo level;
    dacheck readonly;
};

class ctldlg : public nodeeditor<uclist, ucnode> {
public:
    explicit ctldlg(uclist* l)
        : nodeeditor(l), stat(this, 0, "DLGEDCTRLSSUB01"), bitmap(this, 1, "DLGEDCTRLSSUB02"),
          edit(this, 2, "DLGEDCTRLSSUB03"), combo(this, 3, "DLGEDCTRLSSUB04"),
          exitbtn(this, 5, "DLGEDCTRLSSUB06"), editor(this, 6, "DLGEDCTRLSSUB07")
    {
    }
    int helpcontext() override { return 20; }
    ucnode* node() { return current >= 0 ? record() : nullptr; }
    void init() override
    {
        // The order must match the fields in bindrecord: 104 is x, 109 is y, 112 is w and 113 is
        // h.
        const int ids[4] = { 104, 109, 112, 113 };
        for (int i = 0; i < 4; i++) {
            pos[i].bind(wnd, ids[i], new davalid);
            form.add(&pos[i]);
        }
        cbobj types(GetDlgItem(wnd, 102));
        for (const char* t : typenames)
            types.addf("%s", t);
        pages.init();
        pages.socket.bind(wnd, 103);
        // Type 4, the Help Button, has no page of its own, so the code that uses pages.current has
        // to allow for null.
        typepage* all[] = { &stat, &bitmap, &edit, &combo, &exitbtn, &editor };
        for (typepage* p : all)
            pages.add(p);
    }
    void cleanup() override { pages.hide(); }
    const char* linelabel(ucnode* n) override { return typename_(n->type); }
    void clearform() override
    {
        // With no record the type can't be chosen; a selection of -1 empties the combo.
        EnableWindow(GetDlgItem(wnd, 102), FALSE);
        SendDlgItemMessageA(wnd, 102, CB_SETCURSEL, (WPARAM)-1, 0);
        pages.hide();
    }
    void bindrecord() override
    {
        ucnode* n = node();
        if (!n)
            return;
        EnableWindow(GetDlgItem(wnd, 102), TRUE);
        SendDlgItemMessageA(wnd, 102, CB_SETCURSEL, (WPARAM)n->type, 0);
        // Going from one node to another of the same type keeps the page and only binds its fields
        // again. Another type needs another page, whose attach ends with the same reload.
        if (pages.current && pages.current->key() == n->type)
            pages.reload();
        else
            pages.show(n->type, 1);
        int* fields[4] = { &n->x, &n->y, &n->w, &n->h };
        for (int i = 0; i < 4; i++)
            pos[i].bindint(fields[i]);
    }
    // A type without a page has nothing more to check and counts as valid.
    int validaterecord() override { return pages.current ? pages.commit() : 1; }
    void retype()
    {
        ucnode* n = node();
        if (!n)
            return;
        // When the notification comes the combo already shows the new choice, while the node still
        // has the old type. The choice is read before the commit, and if that is refused the combo
        // goes back to the node's type.
        int sel = (int)SendDlgItemMessageA(wnd, 102, CB_GETCURSEL, 0, 0);
        if (!commit(0)) {
            SendDlgItemMessageA(wnd, 102, CB_SETCURSEL, (WPARAM)n->type, 0);
            return;
        }
        if (sel < 0 || sel >= ntypes || sel == n->type)
            return;
        // Both the line's label and the page follow from the type, so both are renewed: from 0 to
        // 2 the line turns to "Edit" and the page with key 2 comes up.
        n->settype(sel);
        refreshline();
        loadform();
    }
    INT_PTR other(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_COMMAND && cmdid(wp) == 102 && cmdcode(wp) == CBN_SELCHANGE) {
            retype();
            return TRUE;
        }
        // Whatever is not a change of type belongs to the page on show.
        return pages.command(msg, wp, lp);
    }

    daedit pos[4];
    typepage stat, bitmap, edit, combo, exitbtn, editor;
    subdlgset pages;
};

void typepage::attach(HWND h)
{
    host = h;
    // Attaching again would otherwise add the same fields to the group a second time.
    group.clear();
    // The ids belong to each template: 201 is the text for types 0 and 3 but the file for type 6.
    // A new type needs its case both here and in reload.
    switch (type) {
    case 0:
        text.bind(h, 201, new davalid);
        group.add(&text);
        break;
    case 1:
        file.bind(h, 301, pathvalid(0));
        level.bind(h, 302, new davalid);
        level.addf("16");
        level.addf("256");
        level.addf("24bit");
        group.add(&file);
        group.add(&level);
        break;
    case 2:
        text.bind(h, 401, textlenvalid(1));
        group.add(&text);
        break;
    case 3:
        text.bind(h, 201, textlenvalid(1));
        strings.bind(h, 202, textlenvalid(1));
        group.add(&text);
        group.add(&strings);
        break;
    case 5:
        text.bind(h, 701, new davalid);
        retval.bind(h, 702, new davalid);
        group.add(&text);
        group.add(&retval);
        break;
    case 6:
        file.bind(h, 201, textlenvalid(1));
        readonly.bind(h, 202, new davalid);
        group.add(&file);
        group.add(&readonly);
        break;
    }
    reload();
}

int typepage::reload()
{
    ucnode* n = dlg->node();
    if (!n) {
        // Without a node the fields are detached, so that they don't stay tied to one shown
        // before.
        group.detach();
        return 0;
    }
    switch (type) {
    case 1:
        file.bindpath(&n->bitmap.file);
        level.bindint(&n->bitmap.variants);
        break;
    case 3:
        text.binddstr(&n->text);
        strings.binddstr(&n->strings);
        break;
    case 5:
        text.binddstr(&n->text);
        retval.bindint(&n->retval);
        break;
    case 6:
        file.binddstr(&n->textfile);
        readonly.bindint(&n->readonly);
        break;
    // Types 0 and 2 come here, having only a text.
    default:
        text.binddstr(&n->text);
        break;
    }
    return 1;
}

int typepage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    // The browse button exists for the bitmap page alone; host is the window that attach was
    // given.
    if (type == 1 && msg == WM_COMMAND && cmdid(wp) == 303) {
        browseinto(host, &file, "Pick Bitmap File", "Bitmap (*.bmp)\0*.bmp\0\0", "bmp");
        return 1;
    }
    return group.command(msg, wp, lp);
}

class udlgdlg : public nodeeditor<udlist, udnode> {
public:
    explicit udlgdlg(udlist* l) : nodeeditor(l) {}
    int helpcontext() override { return 19; }
    // The name is the line's label, so the line is out of date only when the name was changed.
    int linechanges() override { return name.dirty(); }
    void init() override
    {
        name.bind(wnd, 102, textlenvalid(1));
        title.bind(wnd, 103, new davalid);
        help.bind(wnd, 111, new davalid);
        billboard.bind(wnd, 115, new davalid);
        // Same ids as in the controls editor, here for cx, cy, width and height in that order.
        const int ids[4] = { 104, 109, 112, 113 };
        for (int i = 0; i < 4; i++)
            geometry[i].bind(wnd, ids[i], new davalid);
        dactl* all[] = { &name, &title, &help, &billboard, &geometry[0], &geometry[1],
            &geometry[2], &geometry[3] };
        for (dactl* c : all)
            form.add(c);
    }
    const char* linelabel(udnode* n) override { return n->name.text(); }
    void clearform() override {}
    void bindrecord() override
    {
        udnode* n = record();
        if (!n)
            return;
        name.binddstr(&n->name);
        title.binddstr(&n->title);
        help.bindint(&n->helpid);
        billboard.bindint(&n->billboard);
        int* fields[4] = { &n->cx, &n->cy, &n->width, &n->height };
        for (int i = 0; i < 4; i++)
            geometry[i].bindint(fields[i]);
    }
    // The button for the controls needs a selected dialog to work on.
    void enablemore(int on) override { EnableWindow(GetDlgItem(wnd, 110), on); }
    INT_PTR other(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg == WM_COMMAND && cmdid(wp) == 110 && current >= 0) {
            // Pending edits of the dialog are committed before the second editor opens; if they
            // are refused it stays closed, though the command still counts as handled.
            if (commit(1))
                editusercontrols(record());
            return TRUE;
        }
        return FALSE;
    }
    daedit name, title, help, geometry[4];
    dacheck billboard;
};

}

int editusercontrols(usrdlg* dialog)
{
    // Null gives 0, the same answer as Cancel.
    if (!dialog)
        return 0;
    ctldlg d(&dialog->controls);
    return d.run("DLGEDITUSRCTLS") == 0;
}

int runuserdialogs(udlist* copy)
{
    udlgdlg d(copy);
    return d.run("DLGEDITUSRDLGS") == 0;
}

void edituserdialogs()
{
    // The editor runs on a copy of the document's list, with runuserdialogs as the function that
    // edits it and reports OK.
    if (thedoc.valid)
        editlistcopy(thedoc.dialogs, runuserdialogs);
}

/*
 * Keeps a list box, a form and a set of records in step while the user selects, edits, inserts,
 * deletes and drags. The shared state is current, the index of both the list line and the record
 * bound to the form, or -1 when there is none. Choosing another line or inserting goes through
 * commit first, and make then switches record. The derived dialog changes the records in its
 * virtual methods, each paired with the same change to the list.
 */
#include "editxs.h"
#include "check.h"
#include "helpsys.h"
#include "ownerstack.h"

INT_PTR editxs::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        return oninit();
    case WM_DESTROY:
        ondestroy();
        return FALSE;
    case WM_COMMAND:
        return oncommand(wp, lp);
    }
    if (form.command(msg, wp, lp))
        return TRUE;
    return other(msg, wp, lp);
}

INT_PTR editxs::oninit()
{
    current = -1;
    form.clear();
    // init has to run before the controls are looked up: it sets listid and the button ids used
    // below.
    init();
    list.wnd = GetDlgItem(wnd, listid);
    list.suspend();
    SendMessageA(list.wnd, LB_RESETCONTENT, 0, 0);
    filllist();
    list.resume();
    loadform();
    enablebuttons();
    list.fitextent();
    keys.attach(wnd, listid, wnd, insertid, deleteid);
    lbdrag::ids n = { cmdpress, cmdafter, cmdmove, cmdcopy, -1 };
    drag.init(wnd, listid, wnd, n);
    centre();
    // Until the pop in ondestroy, dialogs that take their owner from the stack belong to this one.
    appowners.push(wnd);
    return TRUE;
}

void editxs::ondestroy()
{
    appowners.pop();
    // Subclasses come off in the reverse order of attaching.
    drag.detach();
    keys.detach();
    cleanup();
}

INT_PTR editxs::result(LONG_PTR r)
{
    SetWindowLongPtrA(wnd, DWLP_MSGRESULT, r);
    return TRUE;
}

INT_PTR editxs::oncommand(WPARAM wp, LPARAM lp)
{
    int id = cmdid(wp), code = cmdcode(wp);
    switch (id) {
    case IDOK:
        if (commit(1))
            EndDialog(wnd, 0);
        return TRUE;
    case IDCANCEL:
        EndDialog(wnd, 1);
        return TRUE;
    case cmdpress:
        // Answers 0 when the current record cannot be left, 1 once the pressed line is current.
        return result(select());
    case cmdafter:
        reread();
        return TRUE;
    case cmdmove:
    case cmdcopy: {
        lbdrop* d = (lbdrop*)lp;
        check("EDITXS", 37, d && !d->multiple);
        // A drop the records cannot follow is vetoed, so list and records agree.
        if (!d || d->multiple)
            return result(0);
        if (id == cmdmove)
            moverecord(d->from, d->to);
        else
            copyrecord(d->from, d->to);
        return result(1);
    }
    case helpquery:
        return result(helpcontext());
    }
    if (id == listid && code == LBN_SELCHANGE) {
        select();
        return TRUE;
    }
    // An id left at 0 means there is no such button; without the first test a command with id 0
    // would match it.
    if (id && id == deleteid) {
        deletecurrent();
        return TRUE;
    }
    if (id && id == insertid) {
        insertat(current >= 0 ? current : list.count());
        return TRUE;
    }
    if (id && id == appendid) {
        insertat(list.count());
        return TRUE;
    }
    if (id && id == helpid) {
        apphelp.showactive();
        return TRUE;
    }
    if (form.command(WM_COMMAND, wp, lp))
        return TRUE;
    return other(WM_COMMAND, wp, lp);
}

// Without a current record there is nothing to validate or to show anew.
int editxs::commit(int validate)
{
    // Asked while the record still holds its old values; once the form is committed the difference
    // is gone.
    int changes = current >= 0 && linechanges();
    if (!form.commit())
        return 0;
    if (validate && current >= 0 && !validaterecord())
        return 0;
    if (changes)
        refreshline();
    return 1;
}

void editxs::refreshline()
{
    dstring t;
    linetext(current, &t);
    list.replace(current, t.text());
    list.fitextent();
}

int editxs::select()
{
    int n = list.cursel();
    if (n == current)
        return 1;
    if (!commit(1)) {
        // The list box has already moved its selection, so a refusal has to put it back.
        if (current >= 0)
            list.select(current, 1);
        else
            SendMessageA(list.wnd, LB_SETCURSEL, (WPARAM)-1, 0);
        return 0;
    }
    make(n);
    return 1;
}

// Does not commit, so edits in the form must be committed or given up before the call.
void editxs::make(int index)
{
    current = index;
    loadform();
    enablebuttons();
}

// After a drag the current record is wherever its line went (or the copy).
void editxs::reread()
{
    make(list.cursel());
}

void editxs::loadform()
{
    if (current >= 0) {
        bindrecord();
    } else {
        form.detach();
        clearform();
    }
    form.enable(current >= 0);
}

void editxs::enablebuttons()
{
    HWND del = GetDlgItem(wnd, deleteid);
    if (del)
        EnableWindow(del, current >= 0);
    enablemore(current >= 0);
}

void editxs::deletecurrent()
{
    if (current < 0)
        return;
    deleterecord(current);
    // The form's edits belonged to the deleted record.
    form.cleardirty();
    list.suspend();
    list.remove(current);
    int n = list.count();
    if (current >= n)
        current = n - 1;
    if (current >= 0)
        list.select(current, 1);
    loadform();
    enablebuttons();
    list.fitextent();
    list.resume();
}

// The new record takes the position of the line that was current: it is
// loaded whatever index the old current had, so edits go to the new one.
void editxs::insertat(int position)
{
    if (!commit(1))
        return;
    int n = list.count();
    if (position > n)
        position = n;
    // A neighbour serves as model: with 3 lines, inserting at 1 passes record 1 and appending at 3
    // passes record 2. An empty list has no neighbour, hence insertfirst.
    if (n > 0)
        insertrecord(position, position < n ? position : n - 1);
    else
        insertfirst(position);
    list.suspend();
    dstring t;
    linetext(position, &t);
    // An index of -1 appends. LB_INSERTSTRING does not sort, even in a sorted list box, so line
    // and record numbers stay equal.
    SendMessageA(list.wnd, LB_INSERTSTRING, position >= n ? (WPARAM)-1 : (WPARAM)position,
        (LPARAM)t.text());
    list.select(position, 1);
    list.ensurevisible(position);
    make(position);
    list.resume();
}

/*
 * Moves values between dialog items and the program's variables, and keeps a change in the item
 * until a commit accepts it. Binding gives a control its item and validator, and attaching a typed
 * reference shows the variable through the validator's display. Commands then mark the control
 * dirty, and commit passes the content to checkandstore, which writes the variable or reports an
 * error on the item. An optional value adds an on/off state, held in the reference's unset flag
 * and shown by a companion check box or a third button state. Groups apply the same calls to
 * several controls in the order they were added.
 */
#include "dactl.h"
#include "check.h"
#include "comdlg.h"
#include "ctl3dobj.h"
#include "dlgbox.h"
#include "fpath.h"
#include "lbobj.h"

#include <stdio.h>
#include <string.h>

// Validators.

void davalid::intrange(const char* msg, int min, int max)
{
    message.set(msg);
    imin = min;
    imax = max;
}

void davalid::uintrange(const char* msg, unsigned min, unsigned max)
{
    message.set(msg);
    umin = min;
    umax = max;
}

void davalid::ulongrange(const char* msg, unsigned long min, unsigned long max)
{
    message.set(msg);
    ulmin = min;
    ulmax = max;
}

void davalid::textlen(const char* msg, int min, int max)
{
    message.set(msg);
    lenmin = min;
    lenmax = max;
}

// Paths share lenmin and lenmax with plain texts, so a later textlen call on the same validator
// replaces these limits.
void davalid::pathlen(const char* msg, int min, int max)
{
    textlen(msg, min, max);
}

// Returning 0 lets a caller refuse and report in one statement. The message is passed as an
// argument of "%s", so a percent sign in it is shown as it is.
int davalid::fail(dactl* c)
{
    c->item.fielderror("%s", message.length() ? message.text() : "Invalid data");
    return 0;
}

// Texts go whole into a dstring, into a char buffer that holds the maximum
// length, or to a path object, which may refuse them.
int davalid::storetext(dactl* c, daref* r)
{
    // Both limits are inclusive. With the default 0 to 512 an empty text is accepted and one of
    // 513 characters is refused before anything is read.
    int n = GetWindowTextLengthA(c->item.hwnd());
    if (n < lenmin || n > lenmax)
        return fail(c);
    // The text is read into a temporary first, so a failed read leaves the bound variable as it
    // was.
    dstring s;
    if (!readtext(c->item.hwnd(), &s)) {
        c->item.nomemory();
        return 0;
    }
    switch (r->type()) {
    case daref::tdstring:
        if (!((dstring*)r->value)->assign(s)) {
            c->item.nomemory();
            return 0;
        }
        return 1;
    case daref::tbuffer: {
        // The text may have grown since it was measured; the buffer has not.
        int len = s.length() < lenmax ? s.length() : lenmax;
        // The buffer needs lenmax + 1 bytes: with lenmax 15, up to 15 characters are copied and
        // the null goes at index 15 at the latest.
        memcpy(r->value, s.text(), (size_t)len);
        ((char*)r->value)[len] = 0;
        return 1;
    }
    case daref::tpath:
        if (!((varpath*)r->value)->set(s.text()))
            return fail(c);
        return 1;
    }
    return fail(c);
}

// Stores by the kind of control and the type of reference. The variable is written only after the
// checks for its type have passed, and a pair that does not fit ends in fail.
int davalid::checkandstore(dactl* c, daref* r)
{
    int t = r->type();
    int isnumber = t == daref::tint || t == daref::tuint || t == daref::tulong;
    switch (c->kind()) {
    case dactl::kedit:
        if (t == daref::tint) {
            int v;
            // A failed parse ends the test before v is read. Both limits are accepted: after
            // intrange(msg, 1, 10), 1 and 10 are stored while 0 and 11 are refused.
            if (!c->item.getint(&v) || v < imin || v > imax)
                return fail(c);
            *(int*)r->value = v;
            return 1;
        }
        if (t == daref::tuint || t == daref::tulong) {
            // unsigned long is 32 bits on this platform, as unsigned is.
            unsigned v;
            if (!c->item.getuint(&v))
                return fail(c);
            if (t == daref::tuint) {
                if (v < umin || v > umax)
                    return fail(c);
                *(unsigned*)r->value = v;
            } else {
                // Until ulongrange is called both limits are 0, so 0 is the only number accepted
                // here.
                if (v < ulmin || v > ulmax)
                    return fail(c);
                *(unsigned long*)r->value = v;
            }
            return 1;
        }
        return storetext(c, r);
    case dactl::kcombo:
    case dactl::kcheck: {
        // These kinds yield an index or a check state, which has no meaning for a text or path
        // reference.
        if (!isnumber)
            return fail(c);
        LRESULT v;
        if (c->kind() == dactl::kcombo) {
            // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; that is refused
            // instead of being stored as an index.
            v = SendMessageA(c->item.hwnd(), CB_GETCURSEL, 0, 0);
            if (v < 0)
                return fail(c);
        } else {
            v = SendMessageA(c->item.hwnd(), BM_GETCHECK, 0, 0);
        }
        if (t == daref::tint)
            *(int*)r->value = (int)v;
        else if (t == daref::tuint)
            *(unsigned*)r->value = (unsigned)v;
        else
            *(unsigned long*)r->value = (unsigned long)v;
        return 1;
    }
    }
    return fail(c);
}

void davalid::display(dactl* c, daref* r)
{
    HWND h = c->item.hwnd();
    int t = r->type();
    switch (c->kind()) {
    case dactl::kedit:
        switch (t) {
        case daref::tint: c->item.printf("%d", *(int*)r->value); break;
        case daref::tuint: c->item.printf("%u", *(unsigned*)r->value); break;
        case daref::tulong: c->item.printf("%lu", *(unsigned long*)r->value); break;
        case daref::tdstring: SetWindowTextA(h, ((dstring*)r->value)->text()); break;
        case daref::tbuffer: SetWindowTextA(h, (const char*)r->value); break;
        case daref::tpath: SetWindowTextA(h, ((varpath*)r->value)->get()); break;
        }
        break;
    case dactl::kcombo:
    case dactl::kcheck: {
        WPARAM v;
        // The cast through INT_PTR keeps the sign, so an int of -1 reaches CB_SETCURSEL as -1 and
        // leaves the combo with no selection.
        if (t == daref::tint)
            v = (WPARAM)(INT_PTR)*(int*)r->value;
        else if (t == daref::tuint)
            v = *(unsigned*)r->value;
        else if (t == daref::tulong)
            v = *(unsigned long*)r->value;
        else
            break;
        SendMessageA(h, c->kind() == dactl::kcombo ? CB_SETCURSEL : BM_SETCHECK, v, 0);
        break;
    }
    }
}

// Dates and times are three numbers of a SYSTEMTIME, stored as typed: the
// fields are not checked against the calendar, but each must lie in its
// range (lo, hi), be written in digits, and nothing may follow the third.
// Blanks may stand around the numbers.
static int readthree(davalid* v, dactl* c, char sep, const int* lo, const int* hi, const char* error,
    WORD* a, WORD* b, WORD* d)
{
    // The numbers are collected here and copied out only when the whole text is good, so a refused
    // text changes none of the three outputs.
    int parts[3];
    char buf[64];
    int ok = c->kind() == dactl::kedit;
    if (ok) {
        // Longer texts are no date or time.
        int n = GetWindowTextLengthA(c->item.hwnd());
        // At most 63 characters fit beside the null. Comparing the copied length with the measured
        // one also refuses a text that changed in between or could not be read.
        ok = n < (int)sizeof buf && GetWindowTextA(c->item.hwnd(), buf, sizeof buf) == n;
        buf[ok ? n : 0] = 0;
        const char* p = buf;
        for (int i = 0; ok && i < 3; i++) {
            while (*p == ' ')
                p++;
            // A separator is due before the second and third numbers. At a wrong character p still
            // moves on, even past the ending null, but ok is then 0 and stops each later read
            // through p.
            if (i > 0) {
                ok = *p == sep;
                p++;
                while (ok && *p == ' ')
                    p++;
            }
            long value = 0;
            int digits = 0;
            // Six digits at most keep value below 1000000, so it cannot overflow. A seventh digit
            // is left unread and makes the next test fail. "2024-2-5" gives 2024, 2 and 5, as
            // leading zeros are not required.
            for (; ok && *p >= '0' && *p <= '9' && digits < 6; p++, digits++)
                value = value * 10 + (*p - '0');
            ok = ok && digits > 0 && !(*p >= '0' && *p <= '9') && value >= lo[i] && value <= hi[i];
            parts[i] = (int)value;
        }
        while (ok && *p == ' ')
            p++;
        ok = ok && *p == 0;
    }
    if (!ok) {
        c->item.fielderror("%s", v->message.length() ? v->message.text() : error);
        return 0;
    }
    *a = (WORD)parts[0];
    *b = (WORD)parts[1];
    *d = (WORD)parts[2];
    return 1;
}

static void showthree(dactl* c, const char* format, WORD a, WORD b, WORD d)
{
    if (c->kind() == dactl::kedit)
        c->item.printf(format, a, b, d);
}

// The month must be 1 to 12, as it indexes the table; readthree has checked that before the call.
// February has 29 days in 2024 and 2000, but 28 in 1900 and 2023.
static int monthdays(int year, int month)
{
    static const int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// Read into a scratch stamp: the variable takes only a day its month has.
int davaldate::checkandstore(dactl* c, daref* r)
{
    SYSTEMTIME* t = (SYSTEMTIME*)r->value;
    // Starting from the variable's present value keeps the time fields when the whole stamp is
    // copied back.
    SYSTEMTIME d = *t;
    static const int lo[] = { 1601, 1, 1 }, hi[] = { 9999, 12, 31 };
    if (!readthree(this, c, '-', lo, hi, "Invalid date", &d.wYear, &d.wMonth, &d.wDay))
        return 0;
    // "2023-02-29" passes the ranges of readthree but is refused here, since 29 is greater than
    // 28.
    if (d.wDay > monthdays(d.wYear, d.wMonth)) {
        c->item.fielderror("%s", message.length() ? message.text() : "Invalid date");
        return 0;
    }
    *t = d;
    return 1;
}

void davaldate::display(dactl* c, daref* r)
{
    const SYSTEMTIME* t = (const SYSTEMTIME*)r->value;
    showthree(c, "%04d-%02d-%02d", t->wYear, t->wMonth, t->wDay);
}

int davaltime::checkandstore(dactl* c, daref* r)
{
    SYSTEMTIME* t = (SYSTEMTIME*)r->value;
    static const int lo[] = { 0, 0, 0 }, hi[] = { 23, 59, 59 };
    // Three numbers in range always form a valid time, so the fields are passed directly;
    // readthree writes them only on success. "24:00:00" is refused because the hour ends at 23.
    return readthree(this, c, ':', lo, hi, "Invalid time", &t->wHour, &t->wMinute, &t->wSecond);
}

void davaltime::display(dactl* c, daref* r)
{
    const SYSTEMTIME* t = (const SYSTEMTIME*)r->value;
    showthree(c, "%02d:%02d:%02d", t->wHour, t->wMinute, t->wSecond);
}

int davalcolor::checkandstore(dactl* c, daref* r)
{
    int ok = c->kind() == dactl::kcolor;
    check("DACTRLS", 723, ok);
    int typed = r->type() == daref::tulong;
    check("DACTRLS", 724, typed);
    // The cast to dacolor below is valid only for the colour kind, so a mismatch has to leave
    // before it.
    if (!ok || !typed)
        return fail(c);
    *(unsigned long*)r->value = ((dacolor*)c)->colour;
    return 1;
}

void davalcolor::display(dactl* c, daref* r)
{
    int ok = c->kind() == dactl::kcolor;
    check("DACTRLS", 723, ok);
    int typed = r->type() == daref::tulong;
    check("DACTRLS", 724, typed);
    if (ok && typed)
        ((dacolor*)c)->setcolour((COLORREF)*(unsigned long*)r->value);
}

// The control.

dactl::~dactl()
{
    delete valid;
}

void dactl::bind(HWND dlg, int id, davalid* v)
{
    // A companion of an earlier binding goes with it: the next attach makes
    // the one the new binding needs.
    if (hascompanion && item.wnd && IsWindow(item.wnd))
        removecompanion();
    hascompanion = 0;
    item.wnd = GetDlgItem(dlg, id);
    // Binding again with the same validator keeps it; deleting it would leave valid pointing at
    // freed memory.
    if (v != valid)
        delete valid;
    valid = v;
    isdirty = 0;
    current = 0;
}

// Each typed bind reuses a reference held inside the control. Its optional and unset flags must be
// set before this call, because attach reads them when it shows the value.
void dactl::bindint(int* v)
{
    rint.value = v;
    attach(&rint);
}

void dactl::binduint(unsigned* v)
{
    ruint.value = v;
    attach(&ruint);
}

void dactl::bindulong(unsigned long* v)
{
    rulong.value = v;
    attach(&rulong);
}

void dactl::bindbuf(char* v)
{
    rbuf.value = v;
    attach(&rbuf);
}

void dactl::binddstr(dstring* v)
{
    rdstr.value = v;
    attach(&rdstr);
}

void dactl::bindpath(varpath* v)
{
    rpath.value = v;
    attach(&rpath);
}

// Filling an edit makes it send EN_CHANGE, which command would take for typing. The quiet count
// suppresses that, and being a count it can be nested.
void dactl::attach(daref* r)
{
    quiet++;
    show(r);
    quiet--;
    isdirty = 0;
}

void dactl::show(daref* r)
{
    // Whether a companion is up is the control's own record: the reference
    // attached before may belong to a set that is already gone.
    int will = r && r->optional;
    // The companion is put up or taken down first, since setcompanion below needs it to be there.
    if (item.wnd) {
        if (!hascompanion && will)
            addcompanion();
        else if (hascompanion && !will)
            removecompanion();
        hascompanion = will;
    }
    // This must come before display, which works on current. It is kept even without an item, so
    // ref still answers.
    current = r;
    if (!item.wnd)
        return;
    if (!r) {
        EnableWindow(item.wnd, FALSE);
        clear();
        return;
    }
    EnableWindow(item.wnd, TRUE);
    if (!r->optional) {
        display();
    } else if (r->unset) {
        // The order matters for check boxes: clear unchecks the box and setcompanion(0) then sets
        // the third state. The other way round the box would end unchecked, which counts as a
        // value that is on.
        clear();
        setcompanion(0);
    } else {
        display();
        setcompanion(1);
    }
}

int dactl::commit()
{
    if (!current || !isdirty)
        return 1;
    // Switching off records only the flag; the variable keeps its last value.
    if (current->optional && isoff()) {
        current->unset = 1;
    } else {
        // A refusal returns before unset and isdirty change, so the next commit tries the same
        // content again.
        if (!store())
            return 0;
        if (current->optional)
            current->unset = 0;
    }
    isdirty = 0;
    return 1;
}

int dactl::command(UINT msg, WPARAM wp, LPARAM lp)
{
    if (!item.wnd)
        return 0;
    if (msg == WM_COMMAND && cmdcode(wp) == changecode() && cmdid(wp) == GetDlgCtrlID(item.wnd)) {
        if (current && !quiet) {
            if (current->optional)
                setcompanion(1);
            isdirty = 1;
        }
        // Returning 0 lets the dialog, and the rest of a group, see the notification too.
        return 0;
    }
    if (!kindcommand(msg, wp, lp))
        return 0;
    isdirty = 1;
    return 1;
}

// Unlike attach, this counts as a change: the next commit parses and stores the text. Without an
// attached reference it does nothing.
void dactl::settext(const char* text)
{
    if (!current)
        return;
    SetWindowTextA(item.wnd, text);
    if (current->optional)
        setcompanion(1);
    isdirty = 1;
}

void dactl::enable(int on)
{
    EnableWindow(item.wnd, on ? TRUE : FALSE);
}

// Stores whether or not the control is dirty. With no reference or no validator there is nothing
// to store, and that counts as success.
int dactl::store()
{
    if (!current || !valid)
        return 1;
    return valid->checkandstore(this, current);
}

void dactl::display()
{
    if (current && valid)
        valid->display(this, current);
}

int dactl::companionid() const
{
    // The sum is cut to 16 bits because WM_COMMAND carries the id in one word. Item 100 gets
    // companion 3100, and item 65000 gets 2464.
    return (GetDlgCtrlID(item.wnd) + companionoffset) & 0xFFFF;
}

HWND dactl::companion() const
{
    return item.wnd ? GetDlgItem(GetParent(item.wnd), companionid()) : 0;
}

// Companion check boxes.

int dacompanioned::isoff()
{
    return SendMessageA(companion(), BM_GETCHECK, 0, 0) != BST_CHECKED;
}

int dacompanioned::kindcommand(UINT msg, WPARAM wp, LPARAM)
{
    if (msg != WM_COMMAND)
        return 0;
    int id = cmdid(wp), code = cmdcode(wp);
    if (id == companionid() && code == BN_CLICKED && current && current->optional) {
        // An automatic check box has already changed its state when BN_CLICKED arrives, so this
        // reads the new state.
        if (SendMessageA(companion(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            switchon();
        } else {
            // Clearing an edit sends EN_CHANGE, and without quiet command would switch the
            // companion straight back on.
            quiet++;
            clear();
            quiet--;
        }
        // Switching off counts as handled too, so the control becomes dirty and commit records the
        // unset flag.
        return 1;
    }
    // Entering a field that is on makes it count; entering one that is off
    // (a mixed value) changes nothing until the author changes the field.
    if (id == GetDlgCtrlID(item.wnd) && code == focuscode() && current)
        return !(current->optional && isoff());
    return 0;
}

void dacompanioned::addcompanion()
{
    HWND dlg = GetParent(item.wnd);
    int s = dlgunitsy(9);
    DWORD ext = item.dropextent();
    savedwidth = LOWORD(ext);
    savedheight = HIWORD(ext);
    RECT r;
    // The rectangle is taken before the control is narrowed, so the box stands at the old right
    // edge. With s 15 and a width of 100 from 100 to 200, the control shrinks to 83 and the box
    // covers 185 to 200, leaving a gap of 2.
    item.rectinparent(&r);
    InvalidateRect(dlg, &r, TRUE);
    item.setdropextent(savedwidth - s - 2, savedheight);
    HWND b = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
        r.right - s, r.top + (r.bottom - r.top - s) / 2, s, s, dlg,
        (HMENU)(INT_PTR)companionid(), (HINSTANCE)GetWindowLongPtrA(dlg, GWLP_HINSTANCE), 0);
    if (!b)
        return;
    // Placing the box right after the control in z-order makes it the next tab stop.
    SetWindowPos(b, item.wnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ctl3d.subclassctl(b);
}

// The companion is found by its id: whatever follows the control in z-order
// may be another dialog item.
void dacompanioned::removecompanion()
{
    // A width of 0 means no size was saved. Both sizes are reset afterwards, so a second call
    // cannot restore an old one.
    if (savedwidth)
        item.setdropextent(savedwidth, savedheight);
    savedwidth = savedheight = 0;
    HWND b = companion();
    if (b)
        DestroyWindow(b);
}

void dacompanioned::setcompanion(int on)
{
    SendMessageA(companion(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void daedit::clear()
{
    SetWindowTextA(item.wnd, "");
}

void dacombo::clear()
{
    SendMessageA(item.wnd, CB_SETCURSEL, (WPARAM)-1, 0);
}

void dacombo::switchon()
{
    // Switching on selects the first entry. CB_SETCURSEL itself sends no CBN_SELCHANGE, so the
    // parent is notified separately.
    SendMessageA(item.wnd, CB_SETCURSEL, 0, 0);
    item.notifyparent(CBN_SELCHANGE);
}

int dacombo::addf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vaddstring(item.wnd, CB_ADDSTRING, format, ap);
    va_end(ap);
    return r;
}

// Check boxes: the optional value is the box's third state.

static void setbuttontype(HWND h, DWORD type)
{
    // The old type bits are removed first, as BM_SETSTYLE replaces the style and mixed type bits
    // would name another kind of button.
    DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE) & 0xFFFF & ~(DWORD)BS_TYPEMASK;
    SendMessageA(h, BM_SETSTYLE, style | type, TRUE);
}

int dacheck::isoff()
{
    return SendMessageA(item.wnd, BM_GETCHECK, 0, 0) == BST_INDETERMINATE;
}

// This kind has no change code, so its own clicks become dirty through this path.
int dacheck::kindcommand(UINT msg, WPARAM wp, LPARAM)
{
    return msg == WM_COMMAND && cmdid(wp) == GetDlgCtrlID(item.wnd) && cmdcode(wp) == BN_CLICKED;
}

void dacheck::clear()
{
    SendMessageA(item.wnd, BM_SETCHECK, BST_UNCHECKED, 0);
}

void dacheck::addcompanion()
{
    setbuttontype(item.wnd, BS_AUTO3STATE);
}

void dacheck::removecompanion()
{
    setbuttontype(item.wnd, BS_AUTOCHECKBOX);
}

void dacheck::setcompanion(int on)
{
    // Nothing is done for on, since checked and unchecked are both set values and the box already
    // shows one of them.
    if (!on)
        SendMessageA(item.wnd, BM_SETCHECK, BST_INDETERMINATE, 0);
}

// Colour buttons: the dialog draws the colour; a click opens the chooser.

int dacolor::kindcommand(UINT msg, WPARAM wp, LPARAM lp)
{
    if (dacompanioned::kindcommand(msg, wp, lp))
        return 1;
    if (msg != WM_COMMAND || cmdid(wp) != GetDlgCtrlID(item.wnd))
        return 0;
    if (cmdcode(wp) != BN_CLICKED && cmdcode(wp) != BN_DOUBLECLICKED)
        return 0;
    // The chooser works on a copy. Cancel returns 0, which leaves both the colour and the dirty
    // flag alone.
    COLORREF c = colour;
    if (!pickcolour(GetParent(item.wnd), &c))
        return 0;
    setcolour(c);
    // Choosing a colour is what typing or a pick is for the other kinds.
    if (current && current->optional)
        setcompanion(1);
    return 1;
}

// A cleared button holds black, the same as a chosen black; the companion alone tells the two
// apart.
void dacolor::clear()
{
    setcolour(0);
}

void dacolor::switchon()
{
    setcolour(0);
}

void dacolor::setcolour(COLORREF c)
{
    colour = c;
    if (item.wnd)
        InvalidateRect(item.wnd, 0, FALSE);
}

// Groups.

void dagroup::clear()
{
    for (int i = 0; i < slots; i++)
        members[i] = 0;
}

// Members are packed from index 0 and the first null ends the list, which the other loops rely on.
int dagroup::count() const
{
    int n = 0;
    while (n < slots && members[n])
        n++;
    return n;
}

void dagroup::add(dactl* c)
{
    int n = count();
    for (int i = 0; i < n; i++) {
        if (members[i] == c) {
            check("DACTRLS", 780, 0);
            return;
        }
    }
    // The last slot stays null as the end mark, so a 60th control is refused.
    if (n >= slots - 1) {
        check("DACTRLS", 782, 0);
        return;
    }
    members[n] = c;
}

int dagroup::anydirty() const
{
    for (int i = 0; i < slots && members[i]; i++)
        if (members[i]->dirty())
            return 1;
    return 0;
}

// Stops at the first refusal. Members before it are already stored and are not undone; those after
// it stay dirty.
int dagroup::commitall()
{
    for (int i = 0; i < slots && members[i]; i++)
        if (!members[i]->commit())
            return 0;
    return 1;
}

int dagroup::commit()
{
    return anydirty() ? commitall() : 1;
}

void dagroup::cleardirty()
{
    for (int i = 0; i < slots && members[i]; i++)
        members[i]->cleardirty();
}

// Only the items are emptied; references stay attached and variables keep their values.
void dagroup::clearall()
{
    for (int i = 0; i < slots && members[i]; i++)
        members[i]->clear();
}

void dagroup::enable(int on)
{
    for (int i = 0; i < slots && members[i]; i++)
        members[i]->enable(on);
}

// The first member that handles the command ends the search. Plain change notifications return 0
// and so pass on through the whole group.
int dagroup::command(UINT msg, WPARAM wp, LPARAM lp)
{
    for (int i = 0; i < slots && members[i]; i++)
        if (members[i]->command(msg, wp, lp))
            return 1;
    return 0;
}

// Attaching null also drops the dirty flag, so changes not yet committed are lost. The controls
// remain members of the group.
void dagroup::detach()
{
    for (int i = 0; i < slots && members[i]; i++)
        members[i]->attach(0);
}

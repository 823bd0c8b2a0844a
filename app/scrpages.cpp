#include "scrpages.h"
#include "comdlg.h"
#include "instscr.h"
#include "wmfobj.h"

#include <new>
#include <stdio.h>

namespace {

const char bmpfilter[] = "Bitmap (*.bmp)\0*.bmp\0\0";

void setnumber(dactl* c, int v)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%d", v);
    c->settext(buf);
}

int ischange(UINT msg, WPARAM wp, int id)
{
    return msg == WM_COMMAND && cmdid(wp) == id && cmdcode(wp) == CBN_SELCHANGE;
}

int isclick(UINT msg, WPARAM wp, int id)
{
    return msg == WM_COMMAND && cmdid(wp) == id && cmdcode(wp) == BN_CLICKED;
}

}

// Sub-pages of whole numbers.

void numpage::field(int id, int* value, int min)
{
    // A page has four slots, and a fifth field is ignored. The pointer is kept, not the number, so
    // the target must outlive the page's use of it.
    if (count >= 4)
        return;
    ids[count] = id;
    values[count] = value;
    mins[count] = min;
    count++;
}

void numpage::attach(HWND h)
{
    group.clear();
    for (int i = 0; i < count; i++) {
        edits[i].bind(h, ids[i], intvalid(mins[i]));
        group.add(&edits[i]);
        edits[i].bindint(values[i]);
    }
}

// The common page.

void scrpage::add(dactl* c, int id, davalid* v)
{
    c->bind(host, id, v ? v : new davalid);
    group.add(c);
}

void scrpage::add(dactl* c, int id, davalid* v, int* value)
{
    add(c, id, v);
    c->bindint(value);
}

void scrpage::add(dactl* c, int id, davalid* v, varpath* value)
{
    add(c, id, v);
    c->bindpath(value);
}

void scrpage::setsub(int frame)
{
    sub.init();
    sub.socket.bind(host, frame);
}

void scrpage::showsub(int key)
{
    sub.show(key, onscreen);
}

// What was typed on the sub-page being left is kept first, so that a kind
// whose page shows the same data finds it there.
int scrpage::switchsub(int combo, int sel, int* kind)
{
    // Choosing the same kind again needs no validation. On a refusal the combo is put back by
    // CB_SETCURSEL, which sends no CBN_SELCHANGE, so this does not run a second time.
    if (sel != *kind && !sub.validate()) {
        SendDlgItemMessageA(host, combo, CB_SETCURSEL, (WPARAM)*kind, 0);
        return 0;
    }
    *kind = sel;
    showsub(sel);
    return 1;
}

int scrpage::selection(int id) const
{
    return (int)SendDlgItemMessageA(host, id, CB_GETCURSEL, 0, 0);
}

// The tab strip shows and hides the page's own controls; the sub-page's
// copies, which follow its frame, are this page's to show.
void scrpage::showclones(int on)
{
    // Remembered for showsub, which passes it on when a kind is changed later.
    onscreen = on;
    HWND c = sub.socket.frame ? GetDlgItem(host, sub.socket.frame) : 0;
    // The copies are found by window order alone: the first sub.socket.cloned windows after the
    // frame. A control of the page's own placed between them would be switched in place of a copy.
    for (int i = 0; c && i < sub.socket.cloned; i++) {
        c = GetWindow(c, GW_HWNDNEXT);
        if (c)
            ShowWindow(c, on ? SW_SHOWNA : SW_HIDE);
    }
}

void scrpage::close()
{
    sub.hide();
    group.detach();
    group.clear();
}

int scrpage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    // The sub-page is asked first, and the page's own group sees only what the sub-page did not
    // take.
    return sub.command(msg, wp, lp) || group.command(msg, wp, lp);
}

// Window.

namespace {

struct stylebox {
    int id;
    DWORD bits;
};

// Both init and validate walk this table, so a further style needs only a line here and its check
// box in the template.
const stylebox styleboxes[] = {
    { 508, WS_POPUP }, { 501, WS_CAPTION }, { 502, WS_SYSMENU }, { 503, WS_MAXIMIZEBOX },
    { 504, WS_MINIMIZEBOX }, { 505, WS_THICKFRAME },
};

}

void winpage::init(HWND h)
{
    host = h;
    group.clear();
    for (const stylebox& b : styleboxes)
        CheckDlgButton(h, b.id, (scr->style & b.bits) ? BST_CHECKED : BST_UNCHECKED);
    cbobj modes(GetDlgItem(h, 506));
    // The order of the entries gives the number stored in sizemode. Only the last, number 3, has a
    // sub-page, because sizes was built with the key 3.
    modes.addf("Full screen");
    modes.addf("Maximized");
    modes.addf("Same as wall paper");
    modes.addf("Specified below");
    SendMessageA(modes.wnd, CB_SETCURSEL, (WPARAM)scr->sizemode, 0);
    // field appends, so the count is reset here; otherwise a second init would add the same two
    // edits again.
    sizes.count = 0;
    sizes.field(510, &scr->width, 1);
    sizes.field(511, &scr->height, 1);
    setsub(507);
    sub.add(&sizes);
    showsub(scr->sizemode);
}

int winpage::validate()
{
    // Built up from zero, so the style holds just the bits of the checked boxes: popup, caption
    // and system menu give 0x80C80000. It is stored even if the commit that follows is refused.
    DWORD style = 0;
    for (const stylebox& b : styleboxes)
        if (IsDlgButtonChecked(host, b.id) == BST_CHECKED)
            style |= b.bits;
    scr->style = style;
    return scrpage::validate();
}

int winpage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (ischange(msg, wp, 506)) {
        int sel = selection(506);
        // CB_GETCURSEL gives -1 when nothing is selected, and the range test keeps that out of
        // sizemode.
        if (sel >= 0 && sel <= instscr::specified) {
            scr->sizemode = sel;
            showsub(sel);
        }
        return 1;
    }
    return scrpage::handle(msg, wp, lp);
}

// Wall paper.

int gradpage::handle(UINT msg, WPARAM wp, LPARAM)
{
    for (int i = 0; i < 4; i++)
        if (isclick(msg, wp, 610 + i)) {
            // The four buttons have consecutive ids in the order of the corners, so 612 sets
            // corners[2].
            pickcolour(host, &scr->corners[i]);
            return 1;
        }
    return 0;
}

// The tiled and the stretched page are two objects of this class bound to the same file and colour
// level, so the choice made on one shows up on the other.
void wallbmppage::attach(HWND h)
{
    host = h;
    group.clear();
    file.bind(h, 610, pathvalid(0));
    level.bind(h, 612, new davalid);
    level.addf("16");
    level.addf("256");
    level.addf("64K");
    group.add(&file);
    group.add(&level);
    file.bindpath(&scr->wallpaper.file);
    level.bindint(&scr->wallpaper.variants);
}

int wallbmppage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (isclick(msg, wp, 611)) {
        browseinto(host, &file, "Pick Bitmap File", bmpfilter, "bmp");
        return 1;
    }
    return group.command(msg, wp, lp);
}

void wallpage::init(HWND h)
{
    host = h;
    group.clear();
    cbobj kinds(GetDlgItem(h, 601));
    kinds.addf("Gradient");
    kinds.addf("Bitmap: tiled");
    kinds.addf("Bitmap: stretched");
    SendMessageA(kinds.wnd, CB_SETCURSEL, (WPARAM)scr->wallkind, 0);
    // The sub-pages reach the screen through their own pointers, which must be set before showsub,
    // as attach uses them.
    gradient.scr = tiled.scr = stretched.scr = scr;
    setsub(602);
    sub.add(&gradient);
    sub.add(&tiled);
    sub.add(&stretched);
    showsub(scr->wallkind);
}

int wallpage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (ischange(msg, wp, 601)) {
        int sel = selection(601);
        // The result can be ignored: after a refusal switchsub has already put the combo back and
        // left wallkind alone.
        if (sel >= 0 && sel <= instscr::wallstretched)
            switchsub(601, sel, &scr->wallkind);
        return 1;
    }
    return scrpage::handle(msg, wp, lp);
}

// Texts.

namespace {

// With DEFAULT_CHARSET the enumeration reports a family once for each character set it supports,
// so a name already in the combo is skipped. Returning 1 keeps the enumeration going.
int CALLBACK addface(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lp)
{
    HWND combo = (HWND)lp;
    if ((type & TRUETYPE_FONTTYPE)
        && SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lf->lfFaceName) == CB_ERR)
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)lf->lfFaceName);
    return 1;
}

}

void textpage::fillfonts()
{
    HWND combo = GetDlgItem(host, 406);
    HDC dc = GetDC(host);
    if (!dc)
        return;
    LOGFONTA lf;
    ZeroMemory(&lf, sizeof lf);
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &lf, addface, (LPARAM)combo, 0);
    ReleaseDC(host, dc);
}

void textpage::init(HWND hst)
{
    host = hst;
    group.clear();
    list.wnd = GetDlgItem(hst, 401);
    // These controls get no value yet, because their targets depend on the selected text; bindtext
    // supplies them. The font name is limited to 31 characters, which with the null fill a
    // LOGFONTA face name.
    add(&text, 405, textlenvalid(1));
    add(&font, 406, textlenvalid(1, 31));
    add(&bold, 407, 0);
    add(&italic, 408, 0);
    add(&effect, 409, 0);
    effect.addf("None");
    effect.addf("3D");
    effect.addf("Shadow");
    add(&x, 412, 0);
    add(&y, 413, 0);
    add(&h, 414, 0);
    add(&w, 415, 0);
    fillfonts();
    SendMessageA(list.wnd, LB_RESETCONTENT, 0, 0);
    for (gtnode* t = scr->texts.first(); t; t = gtlist::next(t))
        SendMessageA(list.wnd, LB_ADDSTRING, 0, (LPARAM)t->text.text());
    list.fitextent();
    keys.attach(hst, 401, hst, 402, 404);
    int first = scr->texts.count() ? 0 : -1;
    if (first >= 0)
        list.select(0, 1);
    bindtext(first);
}

void textpage::close()
{
    keys.detach();
    scrpage::close();
    // With no current text, a later validate has nothing to commit and succeeds.
    cur = -1;
}

// Points the controls at the text with this index, or detaches them and disables its buttons when
// there is none. Callers settle pending typing first: select and insert commit it, remove discards
// it.
void textpage::bindtext(int index)
{
    gtnode* t = index >= 0 ? scr->texts.nodeat(index) : nullptr;
    cur = t ? index : -1;
    if (!t) {
        group.detach();
    } else {
        text.binddstr(&t->text);
        font.binddstr(&t->font);
        bold.bindint(&t->bold);
        italic.bindint(&t->italic);
        effect.bindint(&t->effect);
        x.bindint(&t->x);
        y.bindint(&t->y);
        h.bindint(&t->h);
        w.bindint(&t->w);
    }
    for (int id : { 404, 410, 411 })
        EnableWindow(GetDlgItem(host, id), t != nullptr);
}

int textpage::validate()
{
    return cur < 0 || commitbut(nullptr);
}

// Commits the current text's controls but one (none when null); a new text
// becomes its line in the list at once.
int textpage::commitbut(dactl* except)
{
    int renamed = text.dirty();
    if (!(except ? commitallbut(&group, except) : group.commitall()))
        return 0;
    gtnode* t = scr->texts.nodeat(cur);
    if (renamed && t) {
        list.replace(cur, t->text.text());
        list.fitextent();
    }
    return 1;
}

void textpage::select()
{
    int sel = list.cursel();
    if (sel == cur)
        return;
    // A refused commit moves the selection back to the text whose controls are still bound, so
    // that the list and the edits agree.
    if (!validate()) {
        if (cur >= 0)
            list.select(cur, 1);
        return;
    }
    bindtext(sel);
}

void textpage::insert(int at)
{
    if (!validate())
        return;
    int n = scr->texts.count();
    // List rows and texts share one numbering, so both insertions use the same position. At the
    // end the list box takes -1, which appends: with three texts, at is 3 and the new row is 3
    // too.
    if (at > n)
        at = n;
    gtnode* t = new (std::nothrow) gtnode;
    if (!t)
        return;
    scr->texts.insertat(at, t);
    SendMessageA(list.wnd, LB_INSERTSTRING, at >= n ? (WPARAM)-1 : (WPARAM)at, (LPARAM)t->text.text());
    list.select(at, 1);
    list.ensurevisible(at);
    list.fitextent();
    bindtext(at);
}

void textpage::remove()
{
    if (cur < 0)
        return;
    // The controls point into the text's fields, so they are let go before it is deleted, and
    // their unsaved typing is dropped.
    group.cleardirty();
    group.detach();
    gtnode* t = scr->texts.nodeat(cur);
    scr->texts.removeat(cur);
    delete t;
    list.remove(cur);
    int n = scr->texts.count();
    // The text that moves up takes the selection, or the new last one: deleting row 2 of three
    // selects row 1. Deleting the only text gives -1, which leaves nothing bound.
    int next = cur < n ? cur : n - 1;
    if (next >= 0)
        list.select(next, 1);
    bindtext(next);
}

void textpage::naturalwidth()
{
    gtnode* t = cur >= 0 ? scr->texts.nodeat(cur) : nullptr;
    if (!t || !commitbut(&w))
        return;
    setnumber(&w, t->naturalwidth());
}

int textpage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND) {
        int id = cmdid(wp);
        if (id == 401 && cmdcode(wp) == LBN_SELCHANGE) {
            select();
            return 1;
        }
        if (id == 402 || id == 403) {
            // 402 inserts before the current text and 403 appends; without a current text both
            // append.
            insert(id == 402 && cur >= 0 ? cur : scr->texts.count());
            return 1;
        }
        if (id == 404) {
            remove();
            return 1;
        }
        if (id == 410) {
            if (gtnode* t = cur >= 0 ? scr->texts.nodeat(cur) : nullptr)
                pickcolour(host, &t->colour);
            return 1;
        }
        if (id == 411) {
            naturalwidth();
            return 1;
        }
    }
    return scrpage::handle(msg, wp, lp);
}

// Metafile.

void wmfpage::init(HWND hst)
{
    host = hst;
    group.clear();
    gadwmf& m = scr->metafile;
    add(&enabled, 701, 0, &m.enabled);
    add(&file, 702, pathvalid(0), &m.path);
    add(&x, 704, 0, &m.x);
    add(&y, 705, 0, &m.y);
    add(&w, 706, 0, &m.w);
    add(&h, 707, 0, &m.h);
}

void wmfpage::besth()
{
    if (!commitallbut(&group, &h))
        return;
    wmfobj m;
    // Keeps the metafile's proportions: a width of 200 for a picture of 400 by 300 gives a height
    // of 150. The test for a zero width guards the division.
    if (m.load(scr->metafile.path) && m.placeable() && m.width())
        setnumber(&h, MulDiv(scr->metafile.w, m.height(), m.width()));
}

int wmfpage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (isclick(msg, wp, 703)) {
        browseinto(host, &file, "Pick Metafile", "Metafile (*.wmf)\0*.wmf\0\0", "wmf");
        return 1;
    }
    if (isclick(msg, wp, 708)) {
        besth();
        return 1;
    }
    return scrpage::handle(msg, wp, lp);
}

// Bitmap.

void bmppage::init(HWND hst)
{
    host = hst;
    group.clear();
    gadbmp& b = scr->bitmap;
    add(&enabled, 801, 0, &b.enabled);
    add(&file, 802, pathvalid(0), &b.picture.file);
    add(&level, 809, 0);
    level.addf("16");
    level.addf("256");
    level.addf("24bit");
    level.bindint(&b.picture.variants);
    add(&transparent, 804, 0, &b.transparent);
    add(&keyx, 805, intvalid(0), &b.keyx);
    add(&keyy, 806, intvalid(0), &b.keyy);
    add(&placement, 807, 0);
    placement.addf("Centered");
    placement.addf("Fitted");
    placement.bindint(&b.placement);
    // fitted fills all four slots, so without this reset a second init would have its fields
    // ignored and keep the old pointers.
    centred.count = fitted.count = 0;
    centred.field(810, &b.x, INT_MIN);
    centred.field(811, &b.y, INT_MIN);
    // Both sub-pages edit the same x and y, so a position typed on one is carried to the other
    // once switchsub has committed it.
    fitted.field(810, &b.x, INT_MIN);
    fitted.field(811, &b.y, INT_MIN);
    fitted.field(812, &b.w, INT_MIN);
    fitted.field(813, &b.h, INT_MIN);
    setsub(808);
    sub.add(&centred);
    sub.add(&fitted);
    showsub(b.placement);
}

int bmppage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (isclick(msg, wp, 803)) {
        browseinto(host, &file, "Pick Bitmap File", bmpfilter, "bmp");
        return 1;
    }
    if (ischange(msg, wp, 807)) {
        int sel = selection(807);
        if ((sel == gadbmp::centred || sel == gadbmp::fitted) && switchsub(807, sel, &scr->bitmap.placement))
            placement.setdirty();
        return 1;
    }
    return scrpage::handle(msg, wp, lp);
}

// Buttons.

void btnpage::init(HWND hst)
{
    host = hst;
    group.clear();
    gadbtn* b[3] = { &scr->exitbtn, &scr->helpbtn, &scr->minbtn };
    for (int i = 0; i < 3; i++) {
        // Each button takes five ids, four numbers and then its check box. For i = 1 and k = 2,
        // nums[6] is bound to item 208 and the help button's width, and its check box is 210.
        int* fields[4] = { &b[i]->x, &b[i]->y, &b[i]->w, &b[i]->h };
        for (int k = 0; k < 4; k++)
            add(&nums[i * 4 + k], 201 + i * 5 + k, 0, fields[k]);
        add(&enabled[i], 205 + i * 5, 0, &b[i]->enabled);
    }
}

// Gauge.

void gaugepage::init(HWND hst)
{
    host = hst;
    group.clear();
    gadgau& g = scr->gauge;
    add(&enabled, 303, 0, &g.enabled);
    add(&x, 301, 0, &g.x);
    add(&y, 302, 0, &g.y);
}

int gaugepage::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    // The two colours have no control in the group; pickcolour gets their addresses directly.
    if (isclick(msg, wp, 304)) {
        pickcolour(host, &scr->gauge.ramcolour);
        return 1;
    }
    if (isclick(msg, wp, 305)) {
        pickcolour(host, &scr->gauge.cpucolour);
        return 1;
    }
    return scrpage::handle(msg, wp, lp);
}

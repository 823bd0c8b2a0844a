/*
 * Manages a tab strip and a frame that shows one template's controls at a time. The strip keeps
 * its own list of names and the current index, and mirrors them to the control when there is one,
 * so pages can be added before bind and used without a strip. The socket remembers the shown
 * template's name and the count given by clonectls, which close hands back to remove the same
 * controls.
 */
#include "tdsocket.h"
#include "check.h"
#include "dlgbox.h"

#include <string.h>

int maketabctrl(HWND dlg, int placeholder, DWORD style)
{
    HWND ph = GetDlgItem(dlg, placeholder);
    if (!ph)
        return 0;
    RECT r;
    // Place, font and neighbour are read before the placeholder is destroyed, as they cannot be
    // asked for afterwards.
    wndobj(ph).rectinparent(&r);
    HFONT font = (HFONT)SendMessageA(ph, WM_GETFONT, 0, 0);
    HWND before = GetWindow(ph, GW_HWNDPREV);
    DestroyWindow(ph);
    HWND h = CreateWindowExA(WS_EX_TRANSPARENT, TABSTRIP_CLASS, "",
        style | WS_CHILD | WS_GROUP | WS_TABSTOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
        dlg, (HMENU)(INT_PTR)placeholder, (HINSTANCE)GetWindowLongPtrA(dlg, GWLP_HINSTANCE), 0);
    if (!h)
        return 0;
    SendMessageA(h, WM_SETFONT, (WPARAM)font, 0);
    // Dialog tab order follows the z-order, so the control goes right behind the placeholder's old
    // neighbour, or to the top if there was none.
    SetWindowPos(h, before ? before : HWND_TOP, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 1;
}

// The tab strip.

void tabctl::send(UINT msg, WPARAM wp, LPARAM lp)
{
    // The control may be missing or already destroyed; the message is then dropped and the stored
    // state stands alone.
    if (control && IsWindow(control))
        SendMessageA(control, msg, wp, lp);
}

int tabctl::indexof(const char* name) const
{
    // Case is ignored, so "General" and "GENERAL" are the same tab. A null name is compared as an
    // empty one, which addpage never stores.
    for (int i = 0; i < count; i++)
        if (!lstrcmpiA(names[i].text(), name ? name : ""))
            return i;
    return -1;
}

int tabctl::addpage(const char* name)
{
    if (count >= maxtabs) {
        check("TDSOCKET", 34, 0);
        return 0;
    }
    // An empty name would be what selectnone selects, and a second one of
    // a name could never be selected: both are refused.
    if (!name || !*name) {
        check("TDSOCKET", 36, 0);
        return 0;
    }
    if (indexof(name) >= 0) {
        check("TDSOCKET", 40, 0);
        return 0;
    }
    // The count rises after the name is stored, so a failure leaves the slot free.
    if (!names[count].set(name))
        return 0;
    count++;
    // The templates come from the module dialogs are loaded from.
    send(tsm_append, (WPARAM)resmodule(), (LPARAM)name);
    return 1;
}

int tabctl::create(HWND dlg, int placeholder, DWORD style)
{
    if (!maketabctrl(dlg, placeholder, style)) {
        check("TDSOCKET", 55, 0);
        // Host and id are set even on failure, because pages are still initialized on this host.
        host.wnd = dlg;
        id = placeholder;
        control = 0;
        return 0;
    }
    bind(dlg, placeholder);
    return 1;
}

void tabctl::bind(HWND dlg, int item)
{
    id = item;
    host.wnd = dlg;
    control = GetDlgItem(dlg, item);
    wndobj c(control);
    // The size at binding is the base for setwidthpm and setheightpm; resizing the control later
    // does not change it.
    width = control ? c.width() : 0;
    height = control ? c.height() : 0;
    // Sent in list order, so tab i carries names[i].
    for (int i = 0; i < count; i++)
        send(tsm_append, (WPARAM)resmodule(), (LPARAM)names[i].text());
}

void tabctl::clear()
{
    // From last to first, as deleting a tab moves those behind it down: three tabs go as 2, 1, 0.
    for (int i = count - 1; i >= 0; i--)
        send(tsm_delete, (WPARAM)(WORD)i, 0);
    current = -1;
}

// Without a control the stored index stands: the first page stays current.
int tabctl::getcur()
{
    if (control && IsWindow(control)) {
        int i = (int)SendMessageA(control, tsm_getcur, 0, 0);
        // An index outside the list becomes -1, so callers can test for no tab in one way.
        current = i >= 0 && i < count ? i : -1;
    }
    return current;
}

int tabctl::select(const char* name)
{
    current = indexof(name);
    // 0xFFFF stands for no tab, used when the name is not found.
    send(tsm_select, (WPARAM)(current < 0 ? 0xFFFF : (WORD)current), 0);
    return current;
}

void tabctl::selectfirst()
{
    if (!count) {
        check("TDSOCKET", 121, 0);
        return;
    }
    select(names[0].text());
    host.postcommand((LPARAM)control, id, 0);
}

int tabctl::iscur(const char* name) const
{
    if (current < 0 || current >= count)
        return 0;
    return !lstrcmpiA(names[current].text(), name ? name : "");
}

void tabctl::setwidthdu(int n)
{
    send(tsm_tabwidth, (WPARAM)dlgunitsx(n), 0);
}

void tabctl::setheightdu(int n)
{
    send(tsm_tabheight, (WPARAM)dlgunitsy(n), 0);
}

void tabctl::setwidthpm(int n)
{
    // n is in thousandths of the control's width: 250 of 400 pixels gives 100.
    send(tsm_tabwidth, (WPARAM)MulDiv(width, n, 1000), 0);
}

void tabctl::setheightpm(int n)
{
    send(tsm_tabheight, (WPARAM)MulDiv(height, n, 1000), 0);
}

// The socket.

void tdsocket::bind(HWND h, int f)
{
    host.wnd = h;
    frame = f;
}

int tdsocket::shows(const char* n) const
{
    return !lstrcmpiA(name, n ? n : "");
}

void tdsocket::show(const char* n, int visible)
{
    if (shows(n))
        return;
    host.lockupdate(1);
    // Closing first matters: it needs the old count and clears the name, both of which are set
    // anew below.
    close();
    if (n && *n) {
        // At most 59 characters are copied, and the last byte is set to zero because strncpy
        // leaves a long name unterminated.
        strncpy(name, n, namesize - 1);
        name[namesize - 1] = 0;
        cloned = host.clonectls(name, frame, visible);
    } else {
        host.invalidateitem(frame);
    }
    host.lockupdate(0);
}

int tdsocket::close()
{
    // The name, not the count, tells whether something is shown, so a template that cloned nothing
    // still counts.
    if (!name[0])
        return 1;
    host.destroyctls(frame, cloned);
    cloned = 0;
    name[0] = 0;
    return 0;
}

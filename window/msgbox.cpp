/*
 * Shows a message in a dialog and reports which button answered it, as an index from 0. Text,
 * icon, labels, cancel button and help context are set first, because the number of buttons picks
 * the template and WM_INITDIALOG copies the settings into the controls. A modal box ends through
 * EndDialog with the index. A modeless one stores the index in result, which wait() watches while
 * it dispatches messages; the box stays up until close().
 */
#include "msgbox.h"
#include "check.h"
#include "helpsys.h"
#include "msgloop.h"
#include "ownerstack.h"
#include "resource.h"

#include <stdio.h>
#include <string.h>

// A cancelid of -1 means that Esc is ignored; a result of -1 means no answer yet.
msgbox::msgbox()
    : helpctx(0), result(-1), count(0), cancelid(-1), modal(1), centred(1), iconowned(0), icon(0)
{
    caption[0] = 0;
    text[0] = 0;
    for (int i = 0; i < maxlabels; i++)
        labels[i][0] = 0;
}

msgbox::~msgbox()
{
    freeicon();
}

void msgbox::printf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vprintf(format, ap);
    va_end(ap);
}

void msgbox::vprintf(const char* format, va_list ap)
{
    vsnprintf(text, sizeof text, format, ap);
}

void msgbox::freeicon()
{
    if (icon && iconowned)
        DestroyIcon(icon);
    // Clearing both fields lets the setters and the destructor call this repeatedly without
    // destroying an icon twice.
    icon = 0;
    iconowned = 0;
}

void msgbox::setstdicon(int code)
{
    freeicon();
    LPCSTR id = 0;
    switch (code) {
    case MB_ICONHAND: id = (LPCSTR)IDI_HAND; break;
    case MB_ICONQUESTION: id = (LPCSTR)IDI_QUESTION; break;
    case MB_ICONEXCLAMATION: id = (LPCSTR)IDI_EXCLAMATION; break;
    case MB_ICONASTERISK: id = (LPCSTR)IDI_ASTERISK; break;
    default: return;
    }
    // A system icon is shared, so iconowned stays 0 as freeicon() left it.
    icon = LoadIconA(0, id);
}

void msgbox::seticon(HICON h)
{
    freeicon();
    icon = h;
}

void msgbox::setresicon(const char* name)
{
    freeicon();
    icon = LoadIconA(resmodule(), name);
    iconowned = icon != 0;
}

void msgbox::setlabel(int i, const char* s)
{
    snprintf(labels[i], labelsize, "%s", s ? s : "");
}

void msgbox::setbuttons(int mbcode)
{
    // These sets also choose the button for Esc: with MB_OK it is button 0, otherwise button 1.
    // Any other code leaves labels and cancelid unchanged.
    switch (mbcode) {
    case MB_OK: setbuttons1("&OK"); cancelid = idc_msgbutton; break;
    case MB_OKCANCEL: setbuttons2("&OK", "&Cancel"); cancelid = idc_msgbutton + 1; break;
    case MB_YESNO: setbuttons2("&Yes", "&No"); cancelid = idc_msgbutton + 1; break;
    case MB_RETRYCANCEL: setbuttons2("&Retry", "&Cancel"); cancelid = idc_msgbutton + 1; break;
    }
}

// This and the two setters below leave cancelid alone, so Esc needs a setcancel() call of its own.
void msgbox::setbuttons1(const char* a)
{
    setlabels(1, a);
}

void msgbox::setbuttons2(const char* a, const char* b)
{
    setlabels(2, a, b);
}

void msgbox::setbuttons3(const char* a, const char* b, const char* c)
{
    setlabels(3, a, b, c);
}

// Needs exactly n arguments of type const char*; a null one gives an empty label. With n = 5, all
// five are read but count ends at 3.
void msgbox::setlabels(int n, ...)
{
    va_list ap;
    va_start(ap, n);
    count = 0;
    for (int i = 0; i < n; i++) {
        const char* s = va_arg(ap, const char*);
        if (i < maxlabels)
            setlabel(count++, s);
    }
    va_end(ap);
}

void msgbox::setcancel(int n)
{
    cancelid = idc_msgbutton + n;
}

void msgbox::sethelp(int context)
{
    helpctx = context;
}

void msgbox::templatename(char* buf, int size) const
{
    // Two buttons with a help context give 2 + 1, so "dlgmsgbox3".
    snprintf(buf, size, "dlgmsgbox%d", count + (helpctx ? 1 : 0));
}

int msgbox::run(const char* cap, int centre, int md)
{
    return runowned(appowners.hwnd(), cap, centre, md);
}

int msgbox::runowned(HWND owner, const char* cap, int centre, int md)
{
    // Only a null caption becomes "Error"; an empty one stays empty.
    snprintf(caption, sizeof caption, "%s", cap ? cap : "Error");
    modal = md;
    centred = centre;
    char name[20];
    templatename(name, sizeof name);
    if (modal)
        return dlgbox::runowned(owner, name);
    if (!createowned(owner, name))
        return -1;
    ShowWindow(wnd, SW_SHOW);
    // Registered so that Tab, Enter and Esc work in the box while wait() dispatches.
    apploop.adddlg(wnd);
    return wait();
}

int msgbox::wait()
{
    check("MSGBOX", 225, !modal);
    result = -1;
    MSG msg;
    // Ends with an answer, with WM_QUIT (posted again for the outer loop),
    // or when the box is gone.
    while (result == -1 && wnd && IsWindow(wnd)) {
        int r = GetMessageA(&msg, 0, 0, 0);
        // Both WM_QUIT (0) and an error (-1) end the wait with result still -1.
        if (r <= 0) {
            if (r == 0)
                PostQuitMessage((int)msg.wParam);
            break;
        }
        apploop.dispatch(&msg);
    }
    return result;
}

void msgbox::close()
{
    check("MSGBOX", 243, !modal);
    if (!wnd)
        return;
    apploop.removedlg(wnd);
    DestroyWindow(wnd);
}

void msgbox::oncommand(int id)
{
    // The first button's id gives 0, the next 1.
    int i = id - idc_msgbutton;
    if (modal) {
        EndDialog(wnd, i);
    } else {
        result = i;
        // An answer sent from another thread is handled inside GetMessage,
        // which goes on waiting for a posted message: one wakes the wait.
        PostMessageA(wnd, WM_NULL, 0, 0);
    }
}

INT_PTR msgbox::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    (void)lp;
    switch (msg) {
    case WM_DESTROY:
        // Gone while waiting (its owner destroyed, perhaps by a message sent
        // from another thread): the wait must look again.
        if (!modal)
            PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
        return FALSE;
    case WM_INITDIALOG:
        SetWindowTextA(wnd, caption);
        SetDlgItemTextA(wnd, idc_msgtext, text);
        if (icon) {
            SendDlgItemMessageA(wnd, idc_msgicon, STM_SETICON, (WPARAM)icon, 0);
            ShowWindow(GetDlgItem(wnd, idc_msgicon), SW_SHOW);
        }
        for (int i = 0; i < count; i++)
            SetDlgItemTextA(wnd, idc_msgbutton + i, labels[i]);
        // Help takes the id just after the last answer button: with two buttons it is
        // idc_msgbutton + 2.
        if (helpctx)
            SetDlgItemTextA(wnd, idc_msgbutton + count, "&Help");
        if (centred)
            centre(GetWindow(wnd, GW_OWNER));
        return TRUE;
    case WM_COMMAND: {
        int id = cmdid(wp);
        // Tested before Enter and Esc are translated, so help shows without ending the box.
        if (helpctx && id == idc_msgbutton + count) {
            apphelp.showactive();
            return TRUE;
        }
        // Enter and Esc arrive as IDOK and IDCANCEL and are turned into button ids, to pass the
        // same range test below as a click.
        if (id == IDOK) {
            if (count < 1)
                return FALSE;
            id = idc_msgbutton;
        } else if (id == IDCANCEL) {
            if (cancelid == -1)
                return FALSE;
            id = cancelid;
        } else if (id == helpquery) {
            if (!helpctx)
                return FALSE;
            // A dialog procedure hands its answer to the sender through DWLP_MSGRESULT; returning
            // TRUE makes it count.
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, helpctx);
            return TRUE;
        }
        // A cancel button beyond the labels fails here: setcancel(2) with two buttons leaves Esc
        // without effect.
        if (id >= idc_msgbutton && id < idc_msgbutton + count) {
            oncommand(id);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

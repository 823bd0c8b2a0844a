/*
 * Sends help requests to WinHelp and picks the topic by asking the window itself. F1 comes in
 * through onmessage and a help button through showactive; helpcontextof fetches the number, and
 * call either starts help or shows a plain message. quit does not go through call, so ending help
 * never brings up that message.
 */
#include "helpsys.h"
#include "instance.h"
#include "msgbox.h"
#include "ownerstack.h"
#include "wndobj.h"

helpsys apphelp;
helpsys::recorderfn helpsys::recorder = 0;

int helpcontextof(HWND h)
{
    if (!h)
        return 0;
    return (int)SendMessageA(h, WM_COMMAND, makecmd(helpquery, 0), 0);
}

void helpsys::init(HWND o, const abspath& f, int r, int d)
{
    owner = o;
    file.set(f.get());
    reserved = r;
    defcontext = d;
}

void helpsys::quit()
{
    if (recorder)
        recorder(owner, file.get(), HELP_QUIT, 0);
    else
        WinHelpA(owner, file.get(), HELP_QUIT, 0);
}

int helpsys::onmessage(MSG* msg)
{
    if (msg->message != WM_KEYUP || msg->wParam != VK_F1 || (msg->lParam & 0xFFFF) != 1)
        return 0;
    HWND active = GetActiveWindow();
    // Windows created with another module's instance are left alone, and the key goes on to them.
    if (!active || (HINSTANCE)GetWindowLongPtrA(active, GWLP_HINSTANCE) != (HINSTANCE)appinst())
        return 0;
    showactive();
    return 1;
}

void helpsys::showactive()
{
    showfor(GetActiveWindow());
}

void helpsys::showfor(HWND h)
{
    int n = helpcontextof(h);
    // 0 means the window names no topic, so the default one is used.
    context((DWORD)(n ? n : defcontext));
}

void helpsys::context(DWORD n)
{
    call(HELP_CONTEXT, n);
}

void helpsys::helponhelp()
{
    call(HELP_HELPONHELP, 0);
}

void helpsys::key(const char* text)
{
    call(HELP_KEY, (ULONG_PTR)text);
}

void helpsys::partialkey(const char* text)
{
    call(HELP_PARTIALKEY, (ULONG_PTR)text);
}

void helpsys::call(UINT command, ULONG_PTR data)
{
    // A context with the low word 0xFFFF gets the message box even when the file exists: -1
    // arrives as 0xFFFFFFFF and is caught here.
    if (file.exists() && !(command == HELP_CONTEXT && (data & 0xFFFF) == 0xFFFF)) {
        if (recorder)
            recorder(owner, file.get(), command, data);
        else
            WinHelpA(owner, file.get(), command, data);
        return;
    }
    msgbox m;
    m.setstdicon(MB_ICONINFORMATION);
    m.setbuttons(MB_OK);
    m.printf("%s", "Simply follow the instructions in the program!");
    m.run("Help", 1, 1);
}

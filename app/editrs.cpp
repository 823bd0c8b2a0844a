#include "editrs.h"
#include "evsetreg.h"
#include "fileops.h"
#include "fpath.h"
#include "regimport.h"
#include "zqdoc.h"

#include <string.h>

editrs regkeysdlg;
edview regkeysview(&regkeysdlg, "wndclassMDIeditrs", "ICONREG", "Registration Keys",
                   "DLGEDITREGKEYS32");

void editrs::createcontrols()
{
    mx.linkpages(&controls);
    mx.createcontrols(wnd);
}

void editrs::destroycontrols()
{
    mx.items.unbind();
}

int editrs::bind(event* e, lecctl** c, lecval** v)
{
    if (!e || e->typeid_() != eventtype()) {
        c[0] = 0;
        v[0] = 0;
        return 0;
    }
    return mx.bind(e, c, v, &controls);
}

const char* editrs::linetext(event* e)
{
    return static_cast<evsetreg*>(e)->key.text();
}

void editrs::enablecontrols(int on)
{
    mx.enable(on);
    EnableWindow(GetDlgItem(wnd, deleteid()), on ? TRUE : FALSE);
}

int editrs::importfile(const char* converter, const char* regfile)
{
    // The other views write theirs first; this view's pending edits stay
    // pending, the new lines arriving after every listed line.
    if (!settleothers())
        return 0;
    regimported r;
    importreg(converter, regfile, &r);
    dstring report;
    if (r.count)
        appendkeeping(r.events);
    delete[] r.events;
    if (regreport(r, regfile, &report))
        errorbox("%s", report.text());
    return r.count > 0;
}

void editrs::import()
{
    stcpath p;
    if (!pickexisting(wnd, "Pick REG File", "REG File (*.reg)\0*.reg\0\0", "reg", &p))
        return;
    // The converter lives beside the program.
    char conv[maxpath];
    DWORD n = GetModuleFileNameA(0, conv, sizeof conv);
    if (!n || n >= sizeof conv || !replacename(conv, "regscan.exe"))
        return;
    importfile(conv, p.get());
}

INT_PTR editrs::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && cmdid(wp) == idimport) {
        import();
        return TRUE;
    }
    // The value type's choice turns the selected events into copies of the
    // new type; the manager does not pass commands to the controls page.
    if (mx.oncommand(msg, wp, lp, this))
        return TRUE;
    return dlgevft::handle(msg, wp, lp);
}

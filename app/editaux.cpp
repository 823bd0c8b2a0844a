/*
 * Edits the list of auxiliary files through the generic nodeeditor, for which auxdlg supplies the
 * controls, their binding to the current record and the line labels. editauxfiles passes a copy of
 * the document's list to the dialog by way of editlistcopy.
 */
#include "editaux.h"
#include "auxf.h"
#include "dlgsets.h"
#include "editxs.h"
#include "later.h"
#include "listedit.h"
#include "zqdoc.h"

namespace {

class auxdlg : public nodeeditor<aflist, afnode> {
public:
    explicit auxdlg(aflist* l) : nodeeditor(l) {}
    int helpcontext() override { return 1; }
    // A line shows the source path, which local edits, so changes to the other controls leave the
    // line as it is.
    int linechanges() override { return local.dirty(); }
    void init() override
    {
        local.bind(wnd, 102, pathvalid(1));
        target.bind(wnd, 103, pathvalid(1));
        compress.bind(wnd, 110, new davalid);
        form.add(&local);
        form.add(&target);
        form.add(&compress);
    }
    const char* linelabel(afnode* n) override { return n->source.get(); }
    void clearform() override {}
    void bindrecord() override
    {
        afnode* n = record();
        if (!n)
            return;
        local.bindpath(&n->source);
        target.bindpath(&n->target);
        compress.bindint(&n->compress);
    }
    void enablemore(int on) override { EnableWindow(GetDlgItem(wnd, 109), on); }
    INT_PTR other(UINT msg, WPARAM wp, LPARAM) override
    {
        // Without a current record the form has nothing to receive a path, so the button is
        // ignored then.
        if (msg == WM_COMMAND && cmdid(wp) == 109 && current >= 0) {
            browseinto(wnd, &local, "Pick File", "All Files (*.*)\0*.*\0\0", nullptr);
            return TRUE;
        }
        return FALSE;
    }
    daedit local, target;
    dacheck compress;
};

}

int runauxfiles(aflist* copy)
{
    auxdlg d(copy);
    return d.run("DLGEDITAUXFILES") == 0;
}

void editauxfiles()
{
    if (thedoc.valid)
        editlistcopy(thedoc.auxfiles, runauxfiles);
}

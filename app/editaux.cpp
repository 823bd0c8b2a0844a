#include "editaux.h"
#include "auxf.h"
#include "dlgsets.h"
#include "editxs.h"
#include "later.h"
#include "listedit.h"
#include "zqdoc.h"

namespace {

class auxdlg : public editxs {
public:
    explicit auxdlg(aflist* l) : files(l) {}
    int helpcontext() override { return 1; }
    int linechanges() override { return local.dirty(); }
    void init() override
    {
        listid = 101;
        insertid = 105;
        appendid = 106;
        deleteid = 107;
        helpid = 108;
        local.bind(wnd, 102, pathvalid(1));
        target.bind(wnd, 103, pathvalid(1));
        compress.bind(wnd, 110, new davalid);
        form.add(&local);
        form.add(&target);
        form.add(&compress);
    }
    void filllist() override
    {
        for (afnode* n = files->first(); n; n = aflist::next(n))
            SendMessageA(list.wnd, LB_ADDSTRING, 0, (LPARAM)n->source.get());
    }
    void linetext(int i, dstring* t) override
    {
        afnode* n = files->nodeat(i);
        t->set(n ? n->source.get() : "");
    }
    void clearform() override {}
    void bindrecord() override
    {
        afnode* n = files->nodeat(current);
        if (!n)
            return;
        local.bindpath(&n->source);
        target.bindpath(&n->target);
        compress.bindint(&n->compress);
    }
    void deleterecord(int i) override { deleteat(files, i); }
    void insertfirst(int i) override { cloneinto<afnode>(files, i, nullptr); }
    void insertrecord(int i, int model) override { cloneinto(files, i, files->nodeat(model)); }
    void moverecord(int from, int to) override { files->move(from, to); }
    void copyrecord(int from, int to) override { cloneinto(files, to, files->nodeat(from)); }
    void enablemore(int on) override { EnableWindow(GetDlgItem(wnd, 109), on); }
    INT_PTR other(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg == WM_COMMAND && cmdid(wp) == 109 && current >= 0) {
            browseinto(wnd, &local, "Pick File", "All Files (*.*)\0*.*\0\0", nullptr);
            return TRUE;
        }
        return FALSE;
    }
    aflist* files;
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
    if (!thedoc.valid)
        return;
    aflist copy;
    if (!copy.copy(thedoc.auxfiles))
        return;
    if (runauxfiles(&copy)) {
        thedoc.auxfiles.sllist::swap(copy);
        countedit();
    }
}

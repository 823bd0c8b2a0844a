/*
 * Carries out the project commands on the one document, thedoc. Opening and creating first go
 * through fileclose(), which asks about unsaved changes, clears the document and removes the
 * views; the views return only once a document was loaded or created. Saving settles what was
 * typed in the views, asks the optional checks and then writes the file. A command that was
 * cancelled or failed answers 0, and its caller stops there.
 */
#include "filecmds.h"
#include "application.h"
#include "check.h"
#include "comdlg.h"
#include "dlgstr.h"
#include "later.h"
#include "mainframe.h"
#include "mrulist.h"
#include "msgbox.h"
#include "ownerstack.h"
#include "zqdoc.h"

namespace {

// The wait cursor for as long as the object lives.
class waitcursor {
public:
    // SetCursor() hands back the former cursor for the destructor. Users of this class end its
    // block before they show an error box, so the box does not come up under the wait cursor.
    waitcursor() : old(SetCursor(LoadCursorA(0, (LPCSTR)IDC_WAIT))) {}
    ~waitcursor() { SetCursor(old); }
private:
    HCURSOR old;
};

// Returns the number of the pressed button, counted from 0, so "&Yes" in asksave() is 0. cancel
// names the button that Esc stands for, and a negative one sets none; c is used only with three
// buttons.
int ask(HWND owner, const char* text, int cancel, int n, const char* a, const char* b,
    const char* c, const char* caption)
{
    msgbox m;
    // The text may hold an event's summary, so it goes through "%s" and its percent signs are not
    // read as formats.
    m.printf("%s", text);
    m.setstdicon(MB_ICONQUESTION);
    if (n == 2)
        m.setbuttons2(a, b);
    else
        m.setbuttons3(a, b, c);
    if (cancel >= 0)
        m.setcancel(cancel);
    return m.runowned(owner, caption, 1, 1);
}

}

int asksave()
{
    if (!thedoc.valid)
        return 1;
    // What the author typed in a view counts as a change of the project.
    if (!thedoc.settle(0))
        return 0;
    if (!thedoc.modified())
        return 1;
    // Esc and the close box answer Cancel.
    switch (ask(appframe.wnd, "File not saved. Save it now?", 2, 3, "&Yes", "&No", "&Cancel",
        "Abandon Changes")) {
    case 0:
        // If the save fails or is refused after a Yes, this gives 0 and the project stays open.
        return filesave();
    case 1:
        return 1;
    }
    return 0;
}

int fileclose()
{
    if (!asksave())
        return 0;
    thedoc.clear();
    hideviews();
    if (appframe.wnd)
        appframe.settitle();
    return 1;
}

void filenew()
{
    // The old project is closed before the questions, so cancelling either of them leaves no
    // project open.
    if (!fileclose())
        return;
    dstring name("Corvane Installer");
    dlgstr prompt;
    prompt.caption = "Enter Application Name";
    prompt.label = "Application name:";
    prompt.helpctx = 6;
    if (!prompt.runon(&name))
        return;
    stcpath path;
    if (!pickproject(&path, 2))
        return;
    if (!thedoc.newdoc(name.text(), path.get())) {
        thedoc.clear();
        errorbox("Unable to initialize the document");
        return;
    }
    appframe.settitle();
    showviews();
}

int fileopen()
{
    stcpath path;
    if (!pickproject(&path, 0))
        return 0;
    return openproject(path.get());
}

int openproject(const char* path)
{
    if (!fileclose())
        return 0;
    stcpath p;
    // When set() refuses the path, p does not hold it, so the message shows the caller's text.
    if (!p.set(path)) {
        errorbox("%s not found", path);
        return 0;
    }
    if (!p.exists()) {
        errorbox("%s not found", p.get());
        return 0;
    }
    int ok;
    {
        waitcursor w;
        ok = thedoc.load(p.get());
        if (ok)
            thedoc.setpath(p.get());
        appframe.settitle();
    }
    if (!ok) {
        errorbox("%s contains invalid data", p.get());
        return 0;
    }
    showviews();
    apprecent.add(p);
    return 1;
}

int filesave()
{
    return filesavewith(1);
}

// settle() must come before the checks, since they read the events that the typed values go into.
int filesavewith(int checks)
{
    check("QUARN", 1, thedoc.valid);
    // The views write what the author typed there; a refused value is shown
    // in its view and nothing is saved.
    if (!thedoc.settle(0) || (checks && !savechecks()))
        return 0;
    // A read-only project file is kept as it is: Windows refuses to replace
    // it, and the program must not depend on the file system to say so.
    int attr = 0;
    // A getattr() result other than 0 means no attributes are known, and the save then goes ahead.
    int ok = !(thedoc.projectfile.getattr(&attr) == 0 && (attr & FILE_ATTRIBUTE_READONLY));
    if (ok) {
        waitcursor w;
        ok = thedoc.save();
    }
    if (!ok) {
        errorbox("Unable to save the doc");
        return 0;
    }
    appframe.settitle();
    apprecent.add(thedoc.projectfile);
    return 1;
}

// The new path is the project's only once the save under it succeeded.
int filesaveas()
{
    check("QUARN", 2, thedoc.valid);
    stcpath path;
    if (!pickproject(&path, 1))
        return 0;
    // filesave() works on the document's own path, so the new one has to be set first. The old
    // file, directory and update count are kept here to be put back if the save fails.
    stcpath oldfile(thedoc.projectfile.get()), olddir(thedoc.projectdir.get());
    int oldupdates = thedoc.current.updates;
    thedoc.setpath(path.get());
    if (filesave())
        return 1;
    thedoc.projectfile.set(oldfile.get());
    thedoc.projectdir.set(olddir.get());
    thedoc.current.updates = oldupdates;
    appframe.settitle();
    return 0;
}

int savechecks()
{
    return checkselevent() && checkfilecomps();
}

int checkselevent()
{
    if (!thedoc.components.count())
        return 1;
    for (event* e = thedoc.events.first(); e; e = evlist::next(e))
        if (e->typeid_() == 2)
            return 1;
    // Button 0 is Ignore, the one answer that lets the save go on.
    return ask(appowners.hwnd(), "You have components but no component selection event", 1, 2,
        "&Ignore", "&Cancel", 0, "Warning") == 0;
}

// Only leaf components count: an event held just by a parent node is reported as not included.
static int inleaf(const event* e)
{
    for (cmnode* c = thedoc.components.first(); c; c = cmlist::next(c))
        if (c->leaf && c->hasevent(e))
            return 1;
    return 0;
}

int checkfilecomps()
{
    if (!thedoc.components.count())
        return 1;
    for (event* e = thedoc.events.first(); e; e = evlist::next(e)) {
        if (!e->compdep || inleaf(e))
            continue;
        dstring text;
        text.printf("%s is not included in any component", e->summary());
        switch (ask(appowners.hwnd(), text.text(), 2, 3, "&Ignore", "Ignore &All", "&Cancel",
            "Warning")) {
        case 0:
            // Ignore covers this one event, so three such events can ask three times; Ignore All
            // ends the whole check with 1.
            continue;
        case 1:
            return 1;
        default:
            return 0;
        }
    }
    return 1;
}

int pickproject(varpath* path, int mode)
{
    opnfile f;
    f.open = mode == 0;
    f.title = mode == 2 ? "Enter Project Path" : 0;
    f.filter = "Information File (*.inf)\0*.inf\0\0";
    f.defext = "inf";
    path->set("");
    return f.run(appowners.hwnd(), path);
}

void showviews()
{
    createviews();
    thedoc.compview.doc = &thedoc;
}

void hideviews()
{
    destroyviews();
}

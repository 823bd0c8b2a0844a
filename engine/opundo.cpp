// Undoing the log entries through an install engine. Where an undo would
// remove more than the installation made, the user is asked first.
#include "opentries.h"
#include "initext.h"
#include "installr.h"
#include "msgbox.h"

#include <windows.h>
#include <stdarg.h>

// "&Yes" / "&No" under the caption; 1 for "&Yes".
static int askyes(const char* caption, const char* format, ...)
{
    msgbox m;
    va_list ap;
    va_start(ap, format);
    m.vprintf(format, ap);
    va_end(ap);
    m.setbuttons2("&Yes", "&No");
    m.setcancel(1);
    // Buttons are numbered from 0 in the order given, so 0 is "&Yes". Cancel is set to 1, "&No",
    // the answer that deletes nothing.
    return m.run(caption, 1, 1) == 0;
}

int opdircreated::undo(installr& e)
{
    // undoall runs backwards, so entries logged after this directory have had their turn by now,
    // and the question concerns what is still there. Answering no returns 0, which marks the entry
    // as failed.
    if (conpath(path.text()).hasfiles() &&
        !askyes("Non-Empty Directory", "Directory %s not empty\nDelete all\nfiles and subdirecotries?",
                path.text()))
        return 0;
    return e.removetree(path.text());
}

// A result of 2 is the one taken as failure.
int opdirremoved::undo(installr& e) { return e.mkdirone(path.text()) != 2; }

int opfilemoved::undo(installr& e) { return e.move(to.text(), from.text()); }

// A count of 2 or more is lowered and the file kept; the last count, or a
// value that holds no count the engine can trust, is a question.
int opfilecreated::undo(installr& e)
{
    uint32_t n = 0;
    int counted = e.readshared(path.text(), &n);
    // A file without a count is removed at once. With a count of 3, releaseshared is called and
    // the file stays; a count of 1 falls through to the question.
    if (counted == installr::sharednone)
        return e.remove(path.text());
    if (counted == installr::sharedcounted && n >= 2)
        return e.releaseshared(path.text()) >= 0;
    msgbox m;
    m.printf("The reference count of %s has reached zero. Would you like to delete it?\n"
             "Warning: some older applications may not run without it. Contact your system "
             "manager if needed.",
             path.text());
    m.setstdicon(MB_ICONQUESTION);
    m.setbuttons2("&No", "&Yes");
    m.setcancel(0);
    // The buttons are in the reverse order of askyes: 0 is "&No" and 1 is "&Yes". Declining leaves
    // the file and its count alone and returns 1, so the entry ends as undone, not failed.
    if (m.run("Query", 1, 1) != 1)
        return 1;
    // The order matters: if dropshared does not return 0, remove is not called and the file stays.
    return e.dropshared(path.text()) == 0 && e.remove(path.text());
}

// Appends must be undone newest first: with old lengths 100 and 150, the file is cut to 150 and
// then to 100. The cast restores lengths of 2 GB or more, held as negative ints.
int opfileappended::undo(installr&) { return conpath(path.text()).truncate((unsigned)oldlength); }

int opattrchanged::undo(installr& e) { return e.setattr(path.text(), oldattr); }

int opentryinserted::undo(installr& e)
{
    return e.delentry(file.text(), section.text(), key.text(), index);
}

int opentrydeleted::undo(installr& e)
{
    return e.insertentry(file.text(), section.text(), key.text(), value.text(), index);
}

int opentrychanged::undo(installr& e)
{
    return e.setentry(file.text(), section.text(), key.text(), value.text(), index);
}

int opsectionadded::undo(installr& e)
{
    if (inicountkey(file.text(), section.text(), 0) > 0 &&
        !askyes("Non-Empty INI Section", "INI section %s not empty\nDelete all entries?",
                section.text()))
        return 0;
    return e.delsection(file.text(), section.text());
}

int opsectiondeleted::undo(installr& e) { return e.addsection(file.text(), section.text()); }

int opgroupcreated::undo(installr& e)
{
    if (e.groupnotempty(group.text()) &&
        !askyes("Non-Empty Program Group", "Program group %s not empty\nDelete all entries?",
                group.text()))
        return 0;
    return e.deletegroup(group.text());
}

int opgroupdeleted::undo(installr& e) { return e.creategroup(group.text()); }

int opitemcreated::undo(installr& e) { return e.deleteitem(group.text(), name.text()); }

int opitemdeleted::undo(installr& e)
{
    pmplace place;
    *static_cast<pmitem*>(&place) = item;
    // A group name that does not fit place.group fails the undo before the engine is asked to add
    // anything.
    if (!copybounded(place.group, sizeof place.group, group.text()))
        return 0;
    place.full = 1;
    return e.additem(place);
}

int opkeycreated::undo(installr& e)
{
    if (e.haskeys(key) &&
        !askyes("Non-Empty Registration Key", "Registration key %s not empty\nDelete all subkeys?",
                key.path()))
        return 0;
    return e.deletekey(key);
}

int opkeydeleted::undo(installr& e) { return e.createkey(key); }

int opvaluecreated::undo(installr& e) { return e.deletevalue(key, name.text()); }

int opoldvalue::undo(installr& e)
{
    return e.setvalue(key, name.text(), oldtype, old.size, old.data);
}

int opfontadded::undo(installr&) { return RemoveFontResourceA(path.text()) != 0; }

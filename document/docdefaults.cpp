// The defaults of a new project: the install script and the screen texts.
#include "zqdoc.h"
#include "evdone.h"
#include "evkind.h"
#include "evprmstr.h"
#include "evwelcome.h"
#include "evuninst.h"

namespace {

// Null comes back both for a number that has no kind and for a create that gives nothing;
// adddefaultscript skips the entry in either case.
event* make(int type)
{
    evkind* k = getevkind(type);
    return k ? k->create() : nullptr;
}

// The last three lines are the maker's notice; its names are fictitious.
const char welcome[] =
    "This program will install %s\r\n"
    "onto your system\r\n"
    "Made with the quarn installation builder.\r\n"
    "Questions: support@quarn.example\r\n"
    "Updates: www.quarn.example";

// The casts rest on the type number alone and static_cast checks nothing, so each case must name
// the class that the kind of that number creates. Types without a case keep the values they were
// created with.
void setup(event* e, const char* appname)
{
    switch (e->typeid_()) {
    case 14:
    case 15:
    case 16:
        static_cast<ev1ss*>(e)->text().set(e->typeid_() == 14 ? "w" : e->typeid_() == 15 ? "y" : "t");
        break;
    case 0: {
        evwelcome* w = static_cast<evwelcome*>(e);
        w->description.set("Display the welcome dlg");
        w->sfm = 1;
        // welcome is itself the format, and appname fills its single %s. A percent sign added to
        // that text would need doubling, while one inside appname is copied as it stands.
        w->text.printf(welcome, appname);
        break;
    }
    case 1:
        e->description.set("Prompt for user name & company name");
        break;
    case 18:
        e->description.set("Get the total disk space needed by the current selection");
        // targetprompt puts the same "minspace" in its space field, so the two names must change
        // together.
        static_cast<ev1ss*>(e)->text().set("minspace");
        break;
    case 41:
        // The letter is the one groupprompt puts in var; that prompt stands earlier in the list of
        // types.
        static_cast<evuninst*>(e)->group.set("$g");
        break;
    case 8:
        e->description.set("Display completion dialog");
        static_cast<evdone*>(e)->notify = 1;
        break;
    }
}

void targetprompt(evprmstr* p, const char* appname, const char* shortname)
{
    p->description.set("Prompt for install target directory");
    p->help = 6;
    p->strtype = 1;
    p->makedir = 1;
    p->chkspace = 1;
    p->space.set("minspace");
    // A short name of demo gives the default c:\demo.
    p->defval.printf("c:\\%s", shortname);
    p->message.printf("Please enter the directory where the\r\nfiles of %s\r\nwill be copied to\r\n"
                      "To accept the default, press enter", appname);
    p->var.set("i");
    p->title.set("Target Directory");
}

void groupprompt(evprmstr* p, const char* appname)
{
    p->description.set("Prompt for program group name");
    p->help = 16;
    p->strtype = 2;
    p->defval.set(appname);
    p->message.printf("We are about to create a program group\r\nto hold the icons for %s. Please\r\n"
                      "enter a name for it", appname);
    p->var.set("g");
    p->title.set("Program Group");
}

// Both texts keep the other defaults of a text and get the width they need.
gtnode* addtext(instscr* s, gtnode* prev, const char* text, int x, int y, int h, int effect,
                COLORREF colour)
{
    gtnode* t = new (std::nothrow) gtnode;
    if (!t)
        return nullptr;
    s->texts.insertafter(prev, t);
    t->text.set(text);
    t->font.set("Times New Roman");
    t->x = x;
    t->y = y;
    t->h = h;
    t->effect = effect;
    t->bold = 1;
    t->italic = 1;
    t->colour = colour;
    // Comes last, once the text, font, height and style are set; the caller places the next text
    // by the resulting w.
    t->setnaturalwidth();
    return t;
}

}

void zqdoc::adddefaultscript(const char* appname)
{
    events.clear();
    // The order here becomes the order of the script. Type 12 stands twice: first the target
    // directory, then the program group.
    static const int types[] = { 14, 15, 16, 0, 1, 18, 12, 33, 34, 12, 35, 36, 41, 37, 38, 39, 40, 8 };
    const char* shortnm = shortname();
    int prompts = 0;
    event* prev = nullptr;
    for (int type : types) {
        event* e = make(type);
        if (!e)
            continue;       // out of memory: the script is built from the others
        if (type == 12) {
            // Counts only prompts that were really made, since a failed make has already gone on
            // to the next type.
            if (prompts++ == 0)
                targetprompt(static_cast<evprmstr*>(e), appname, shortnm);
            else
                groupprompt(static_cast<evprmstr*>(e), appname);
        } else
            setup(e, appname);
        // prev moves on only with an inserted event, so a skipped type leaves no gap in the chain.
        events.insertafter(prev, e);
        prev = e;
    }
}

void zqdoc::adddefaulttexts(const char* appname)
{
    screen->texts.clear();
    gtnode* a = addtext(screen, nullptr, appname, 30, 30, 140, 1, RGB(255, 0, 0));
    // The second text starts 10 to the right of the first: with x 30 and a width of 400 it gets x
    // 440.
    if (a)      // out of memory: no further text
        addtext(screen, a, "For Windows 95-NT", a->x + a->w + 10, 117, 38, 0, RGB(255, 255, 0));
}

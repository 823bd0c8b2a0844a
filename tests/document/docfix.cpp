/*
 * Builds projects in the global thedoc and turns them into bytes for the tests. A plain project is
 * made first, and the rich one grows from it by adding events, components, dialogs and styles
 * through the lists directly, so neither edits nor observers are involved. File locations come
 * last, once the events they depend on are in place. Since every helper works on the same
 * document, each build replaces what an earlier one left.
 */
#include "docfix.h"
#include "testkinds.h"
#include "testsupport.h"

void newproject(const std::string& path, const char* appname)
{
    // The kinds are registered before newdoc fills the script, and clear removes the previous
    // project first.
    registertestkinds();
    thedoc.clear();
    thedoc.newdoc(appname, path.c_str());
}

// Appends at the end and hands the event back, so it can be filled while thedoc already owns it.
static event* add(event* e)
{
    thedoc.events.insertafter(thedoc.events.last(), e);
    return e;
}

void richproject(const std::string& path)
{
    newproject(path, "Rich App");
    zqdoc& d = thedoc;
    tone* v = static_cast<tone*>(add(new tone(15)));
    v->text().set("sysdir");
    v->undo = 2;
    v->condition.set("a == 1");
    v->description.set("a described event");
    ttwo* x = static_cast<ttwo*>(add(new ttwo(19)));
    x->text1().set("t");
    x->text2().set("\"a\" + \"b\"");
    tfiles* f1 = static_cast<tfiles*>(add(new tfiles));
    f1->local.set("c:\\src\\one.exe");
    f1->archive.set("one.exe");
    tfiles* f2 = static_cast<tfiles*>(add(new tfiles));
    f2->local.set("c:\\src\\two.dll");
    f2->archive.set("two.dll");
    f2->aux = 1;
    f2->only.set("Online Package");
    tfiles* f3 = static_cast<tfiles*>(add(new tfiles));
    // The same file as f1 in other letter case, so the project holds two spellings of one path.
    f3->local.set("C:\\SRC\\ONE.EXE");
    f3->archive.set("ONE.exe");

    for (int i = 0; i < 3; i++)
        d.components.insertafter(d.components.last(), new cmnode);
    cmnode* top = d.components.first();
    cmnode* leaf = d.components.nodeat(2);
    top->leaf = 0;
    top->name.set("All");
    // The parent at index 0 refers to index 2, a component that is stored after it, so a load has
    // to resolve a forward reference.
    top->subs.append(leaf);
    leaf->events.append(f1);
    leaf->events.append(f3);
    leaf->preselected.set("0");
    d.components.nodeat(1)->events.append(f2);

    afnode* a = new afnode;
    a->source.set("c:\\src\\readme.txt");
    a->target.set("readme.txt");
    a->compress = 0;
    d.auxfiles.insertafter(nullptr, a);

    udnode* u = new udnode;
    u->name.set("Options");
    u->helpid = 7;
    ucnode* c1 = new ucnode;
    c1->settype(1);
    c1->bitmap.file.set("c:\\art\\logo.bmp");
    c1->bitmap.variants = 1;
    ucnode* c2 = new ucnode;
    c2->settype(3);
    c2->text.set("choice");
    u->controls.insertafter(nullptr, c1);
    u->controls.insertafter(c1, c2);
    d.dialogs.insertafter(nullptr, u);

    bsnode* s = new bsnode;
    s->name.set("Third");
    s->compiler = 2;
    s->floppy = 1;
    s->explicittime.wYear = 1999;
    ddnode* disk = new ddnode;
    s->disks.insertafter(nullptr, disk);
    d.build->styles.insertafter(d.build->styles.last(), s);

    d.screen->wallkind = 2;
    d.screen->wallpaper.file.set("c:\\art\\wall.bmp");
    d.screen->metafile.enabled = 1;
    d.screen->bitmap.enabled = 1;
    d.screen->bitmap.picture.variants = 2;
    d.languages.flags[1] = 1;
    d.languages.flags[14] = 1;
    d.info->version1 = 0x00010002;
    d.summary->comment.set("a comment");
    d.loader->icon.set("c:\\art\\app.ico");
    d.uninstaller->ui = 1;
    // one event of every kind with its defaults, refreshed as before a build
    for (int i = 0; i < evkindcount(); i++)
        if (evkindat(i)->typeid_() != tfiles::type)
            add(evkindat(i)->create())->autoupdate();
    // Needs the complete script and styles. The first location is then given values of its own, so
    // the saved file does not hold defaults alone.
    d.updatelocations(1);
    floc* l = d.build->styles.first()->locations.first();
    l->setstartdisk(3);
    l->setoffset(1234);
    l->setvalid();
}

// An empty result means that the save failed. A successful call also overwrites the project's file
// and ends its modified state.
std::vector<unsigned char> savedbytes()
{
    if (!thedoc.save())
        return {};
    return ts::readfile(thedoc.projectfile.get());
}

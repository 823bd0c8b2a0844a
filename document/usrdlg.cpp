/*
 * Copies, loads and saves the author's dialogs and their controls, and derives from them the
 * variables and install files they need. udlist holds the dialogs, each with a uclist of controls,
 * and reading or writing passes down that chain with the same field order in both directions. The
 * files list belongs to udlist: getfiles fills it from the bitmap controls on request, and copy
 * empties it.
 */
#include "usrdlg.h"
#include "doclist.h"
#include "event.h"

int usrctl::assign(const usrctl& o)
{
    type = o.type;
    x = o.x;
    y = o.y;
    w = o.w;
    h = o.h;
    retval = o.retval;
    readonly = o.readonly;
    bitmap.copy(o.bitmap);
    // The strings report failure through the result; when it is 0 the fields above have already
    // been replaced.
    return textfile.assign(o.textfile) && text.assign(o.text) && strings.assign(o.strings);
}

void usrctl::settype(int t)
{
    type = t;
    // Types 1, 4 and 6 keep the text they had, and strings is replaced for a combo only. For an
    // edit or a combo the "x" is a variable name, which declarevars later declares.
    switch (t) {
    case 0:
        text.clear();
        break;
    case 2:
        text.set("x");
        break;
    case 3:
        text.set("x");
        strings.set("Choice1\r\nChoice2\r\nChoice3");
        break;
    case 5:
        text.set("OK");
        break;
    }
}

int usrctl::read(ibstrm* s)
{
    return s->readint(&type) && s->readint(&x) && s->readint(&y) && s->readint(&w)
        && s->readint(&h) && s->readint(&retval) && s->readint(&readonly) && bitmap.read(s)
        && s->readdstr(&textfile) && s->readdstr(&text) && s->readdstr(&strings);
}

int usrctl::write(obstrm* s)
{
    return s->writeint(type) && s->writeint(x) && s->writeint(y) && s->writeint(w)
        && s->writeint(h) && s->writeint(retval) && s->writeint(readonly) && bitmap.write(s)
        && s->writedstr(textfile) && s->writedstr(text) && s->writedstr(strings);
}

int uclist::copy(const uclist& other)
{
    return copylist(*this, other);
}

// Seven ints, the bitmap's int and path, three empty strings.
enum { minusrctl = 7 * 2 + 2 + 1 + 3 };

int uclist::read(ibstrm* s)
{
    return readlist(s, *this, minusrctl);
}

int uclist::write(obstrm* s)
{
    return writelist(s, *this);
}

int usrdlg::assign(const usrdlg& o)
{
    cx = o.cx;
    cy = o.cy;
    width = o.width;
    height = o.height;
    helpid = o.helpid;
    billboard = o.billboard;
    return name.assign(o.name) && title.assign(o.title) && controls.copy(o.controls);
}

int usrdlg::read(ibstrm* s)
{
    return s->readint(&cx) && s->readint(&cy) && s->readint(&width) && s->readint(&height)
        && s->readint(&helpid) && s->readint(&billboard) && controls.read(s)
        && s->readdstr(&name) && s->readdstr(&title);
}

int usrdlg::write(obstrm* s)
{
    return s->writeint(cx) && s->writeint(cy) && s->writeint(width) && s->writeint(height)
        && s->writeint(helpid) && s->writeint(billboard) && controls.write(s)
        && s->writedstr(name) && s->writedstr(title);
}

int udlist::copy(const udlist& other)
{
    files.clear();
    return copylist(*this, other);
}

int udlist::getfiles(iflist* out, int rebuild)
{
    // Stops at the first bitmap that can't be added: files is then partly filled and out hasn't
    // been touched.
    if (rebuild) {
        files.clear();
        for (udnode* d = first(); d; d = next(d))
            for (ucnode* c = d->controls.first(); c; c = d->controls.next(c))
                if (c->type == 1 && !c->bitmap.addfiles(&files))
                    return 0;
    }
    return out->copyrefs(files);
}

void udlist::declarevars(varcollector* v)
{
    for (udnode* d = first(); d; d = next(d))
        for (ucnode* c = d->controls.first(); c; c = d->controls.next(c)) {
            if (c->type == 2)
                v->declaretext(c->text.text());
            else if (c->type == 3)
                v->declareint(c->text.text());
        }
}

// Six ints, an empty control list and two empty strings.
enum { minusrdlg = 6 * 2 + 4 + 2 };

int udlist::read(ibstrm* s)
{
    // Version 301 has dialogs but no file list, so the dialogs begin at once and files stays empty
    // until a rebuild.
    if (s->version >= 302 && !files.read(s))
        return 0;
    if (s->version < 302)
        files.clear();
    return readlist(s, *this, minusrdlg);
}

int udlist::write(obstrm* s)
{
    return files.write(s) && writelist(s, *this);
}

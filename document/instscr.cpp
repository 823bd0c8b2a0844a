/*
 * Loads, saves, copies and sets defaults for the background window's settings and elements, and
 * lists the picture files they use. An element's read and write handle its position fields first,
 * then hand the same stream to readown or writeown for what the subclass adds. instscr chains the
 * elements in one fixed order, which reading and writing must share because the values follow one
 * another without names. The files list is derived: rebuild fills it from the pictures in use, and
 * getfiles hands it out.
 */
#include "instscr.h"
#include <new>
#include <string.h>
#include "dcontext.h"
#include "doclist.h"
#include "fontobj.h"
#include "gdiutil.h"

// Fills the ints that v points at in stream order and stops at the first failure, so the ones
// before it are already changed when 0 comes back.
static int readints(ibstrm* s, int* const* v, int n)
{
    for (int i = 0; i < n; i++)
        if (!s->readint(v[i]))
            return 0;
    return 1;
}

static int writeints(obstrm* s, const int* v, int n)
{
    for (int i = 0; i < n; i++)
        if (!s->writeint(v[i]))
            return 0;
    return 1;
}

int gadgetmv::read(ibstrm* s)
{
    int* v[] = { &x, &y, &enabled };
    return readints(s, v, 3) && readown(s);
}

int gadgetmv::write(obstrm* s)
{
    int v[] = { x, y, enabled };
    return writeints(s, v, 3) && writeown(s);
}

int gadgetsz::read(ibstrm* s)
{
    int* v[] = { &x, &y, &w, &h, &enabled };
    return readints(s, v, 5) && readown(s);
}

int gadgetsz::write(obstrm* s)
{
    int v[] = { x, y, w, h, enabled };
    return writeints(s, v, 5) && writeown(s);
}

void gadgetsz::copysize(const gadgetsz& o)
{
    x = o.x;
    y = o.y;
    w = o.w;
    h = o.h;
    enabled = o.enabled;
}

gadtxt::gadtxt()
    : gadgetsz(30, 30, 758, 140, 1), effect(shadow), bold(1), italic(1), text("Corvane Installer"),
      font("Arial"), colour(RGB(0, 255, 0))
{
}

int gadtxt::readown(ibstrm* s)
{
    int* v[] = { &effect, &bold, &italic };
    uint32_t c;
    if (!readints(s, v, 3) || !s->readdstr(&text) || !s->readdstr(&font) || !s->read4(&c))
        return 0;
    colour = c;
    return 1;
}

int gadtxt::writeown(obstrm* s)
{
    int v[] = { effect, bold, italic };
    return writeints(s, v, 3) && s->writedstr(text) && s->writedstr(font) && s->write4(colour);
}

int gadtxt::assign(const gadtxt& o)
{
    copysize(o);
    effect = o.effect;
    bold = o.bold;
    italic = o.italic;
    colour = o.colour;
    return text.assign(o.text) && font.assign(o.font);
}

int gadtxt::naturalwidth() const
{
    scrninfo screen;
    if (screen.width <= 0 || screen.height <= 0)
        return 0;
    dcontext dc(GetDesktopWindow());
    if (!dc.hdc())
        return 0;
    // h is in thousandths of the screen height, so 140 on a screen 1080 high gives MulDiv(140,
    // 1080, 1000) = 151. The way back uses the width: a text 480 wide on a screen of 1920 returns
    // 250.
    fontobj f(font.text(), MulDiv(h, screen.height, 1000), bold, italic, 0);
    return MulDiv(f.textwidth(&dc, text.text()), 1000, screen.width);
}

// Eight ints (2 bytes each at least), two string lengths and the colour.
enum { textminbytes = 8 * 2 + 2 + 4 };

int gtlist::read(ibstrm* s)
{
    return readlist(s, *this, textminbytes);
}

int gtlist::write(obstrm* s) const
{
    return writelist(s, *this);
}

gtnode* gtlist::clone(const gadtxt& t)
{
    // assign can fail partway through the strings; the half-filled node is deleted here, so a
    // caller gets a complete node or null.
    gtnode* n = new (std::nothrow) gtnode;
    if (n && !n->assign(t)) {
        delete n;
        n = nullptr;
    }
    return n;
}

gtnode* gtlist::readnode(ibstrm* s)
{
    gtnode* n = new (std::nothrow) gtnode;
    if (n && !n->read(s)) {
        delete n;
        n = nullptr;
    }
    return n;
}

int gtlist::assign(const gtlist& o)
{
    // The old texts go first, so a failure leaves the copies made so far. prev trails the last
    // copy, which keeps the drawing order.
    clear();
    gtnode* prev = nullptr;
    for (gtnode* t = o.first(); t; t = o.next(t)) {
        gtnode* n = clone(*t);
        if (!n)
            return 0;
        insertafter(prev, n);
        prev = n;
    }
    return 1;
}

int gadbmp::readown(ibstrm* s)
{
    int* v[] = { &placement, &keyx, &keyy, &transparent };
    return readints(s, v, 4) && (placement == centred || placement == fitted) && keyx >= 0
        && keyy >= 0 && picture.read(s);
}

int gadbmp::writeown(obstrm* s)
{
    int v[] = { placement, keyx, keyy, transparent };
    return writeints(s, v, 4) && picture.write(s);
}

void gadbmp::copy(const gadbmp& o)
{
    copysize(o);
    placement = o.placement;
    keyx = o.keyx;
    keyy = o.keyy;
    transparent = o.transparent;
    picture.copy(o.picture);
}

int gadgau::readown(ibstrm* s)
{
    uint32_t ram, cpu;
    if (!s->read4(&ram) || !s->read4(&cpu))
        return 0;
    ramcolour = ram;
    cpucolour = cpu;
    return 1;
}

int gadgau::writeown(obstrm* s)
{
    return s->write4(ramcolour) && s->write4(cpucolour);
}

instscr::instscr()
    : sizemode(fullscreen), width(800), height(800), wallkind(wallgradient), style(WS_POPUP),
      corners { RGB(0, 0, 160), RGB(0, 0, 32), RGB(0, 0, 32), RGB(0, 0, 32) }
{
    gauge.x = 100;
    gauge.y = 750;
    gauge.enabled = 1;
}

instscr::instscr(const instscr& o) : instscr()
{
    assign(o);
}

// Leaves files alone, since it can be derived again. The gauge goes field by field because
// gadgetmv has no copysize. The texts come last: their result is the return value, and when it is
// 0 the other settings have already been replaced.
int instscr::assign(const instscr& o)
{
    sizemode = o.sizemode;
    width = o.width;
    height = o.height;
    wallkind = o.wallkind;
    style = o.style;
    memcpy(corners, o.corners, sizeof corners);
    bitmap.copy(o.bitmap);
    metafile.copysize(o.metafile);
    metafile.path.set(o.metafile.path.get());
    gauge.x = o.gauge.x;
    gauge.y = o.gauge.y;
    gauge.enabled = o.gauge.enabled;
    gauge.ramcolour = o.gauge.ramcolour;
    gauge.cpucolour = o.gauge.cpucolour;
    exitbtn.copysize(o.exitbtn);
    helpbtn.copysize(o.helpbtn);
    minbtn.copysize(o.minbtn);
    wallpaper.copy(o.wallpaper);
    return texts.assign(o.texts);
}

instscr::~instscr()
{
    files.clear();
    texts.clear();
}

int instscr::read(ibstrm* s)
{
    // The four ints are range-checked before anything else is read, so a screen that loads has
    // sizemode within 0 to 3 and wallkind within 0 to 2.
    int* head[] = { &sizemode, &width, &height, &wallkind };
    if (!readints(s, head, 4) || sizemode < fullscreen || sizemode > specified || width < 0
        || height < 0 || wallkind < wallgradient || wallkind > wallstretched)
        return 0;
    uint32_t st;
    if (!s->read4(&st))
        return 0;
    style = st;
    if (!texts.read(s) || !files.read(s))
        return 0;
    for (COLORREF& c : corners) {
        uint32_t v;
        if (!s->read4(&v))
            return 0;
        c = v;
    }
    return bitmap.read(s) && metafile.read(s) && gauge.read(s) && exitbtn.read(s)
        && helpbtn.read(s) && minbtn.read(s) && wallpaper.read(s);
}

int instscr::write(obstrm* s)
{
    int head[] = { sizemode, width, height, wallkind };
    if (!writeints(s, head, 4) || !s->write4(style) || !texts.write(s) || !files.write(s))
        return 0;
    for (COLORREF c : corners)
        if (!s->write4(c))
            return 0;
    return bitmap.write(s) && metafile.write(s) && gauge.write(s) && exitbtn.write(s)
        && helpbtn.write(s) && minbtn.write(s) && wallpaper.write(s);
}

// One new install file for a picture: an auxiliary file stored compressed,
// archived under the file-name part of its path.
static int addpicture(iflist* list, const char* path)
{
    ifnode* ref;
    dfnode* rec;
    if (!newifnode(&ref, &rec))
        return 0;
    rec->aux = 1;
    rec->compressed = 1;
    // Until append neither record belongs to a list, so both are deleted here when the path or the
    // archive name can't be set.
    if (!rec->local.set(path) || !conpath(path).name(&rec->archive)) {
        delete ref;
        delete rec;
        return 0;
    }
    list->append(ref);
    return 1;
}

// Defined here rather than with the picture source: the file records it
// makes belong to the document.
int bmpsrc::addfiles(iflist* list) const
{
    if (!addpicture(list, file.get()))
        return 0;
    stcpath v;
    // Each step of variants adds one more file: 0 gives the picture alone, 1 also the file256
    // path, and 2 or more the file64k path as well. A failure leaves the records already added in
    // list.
    if (variants >= 1 && (!file256(&v) || !addpicture(list, v.get())))
        return 0;
    if (variants >= 2 && (!file64k(&v) || !addpicture(list, v.get())))
        return 0;
    return 1;
}

int instscr::rebuild()
{
    // Starts from empty so that repeated rebuilds don't pile up records. A gradient needs no
    // picture, and a disabled bitmap or metafile adds none. On failure files holds what was added
    // up to then.
    files.clear();
    if ((wallkind == walltiled || wallkind == wallstretched) && !wallpaper.addfiles(&files))
        return 0;
    if (bitmap.enabled && !bitmap.picture.addfiles(&files))
        return 0;
    return !metafile.enabled || addpicture(&files, metafile.path.get());
}

int instscr::getfiles(iflist* out, int rebuilding)
{
    if (rebuilding && !rebuild())
        return 0;
    return out->copyrefs(files);
}

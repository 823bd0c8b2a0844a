// The document's use of the install screen.
#include "zqdoc.h"

#if __has_include("instscr.h")
#include "instscr.h"
#else
// Stand-in for the install-screen model until it is built: the stored
// values in file order, with the checks of a read.
#include <vector>
#include "doclist.h"
#include "usrdlg.h"

class gadtxt {
public:
    int x = 30, y = 30, w = 758, h = 140, enabled = 1, effect = 2, bold = 1, italic = 1;
    dstring text = "Corvane Installer";
    dstring font = "Arial";
    uint32_t colour = 0x0000FF00;
    // Leaves w alone, so a new text keeps the width 758.
    void setnaturalwidth() {}
    // The chain stops at the first failed read, and the fields before it keep their new values.
    // write must use the same order.
    int read(ibstrm* s)
    {
        return s->readint(&x) && s->readint(&y) && s->readint(&w) && s->readint(&h)
            && s->readint(&enabled) && s->readint(&effect) && s->readint(&bold)
            && s->readint(&italic) && s->readdstr(&text) && s->readdstr(&font) && s->read4(&colour);
    }
    int write(obstrm* s)
    {
        return s->writeint(x) && s->writeint(y) && s->writeint(w) && s->writeint(h)
            && s->writeint(enabled) && s->writeint(effect) && s->writeint(bold)
            && s->writeint(italic) && s->writedstr(text) && s->writedstr(font) && s->write4(colour);
    }
};

class gtnode : public gadtxt {
public:
    slnode link;
};

// The screen is both a stored record and an owner of files. Its file references are remade from
// the wallpaper, picture and wmf settings on a rebuild, and are otherwise the ones read or built
// before.
class instscr : public fileowner, public strmsrc {
public:
    // Either way, out receives fresh references to the same records. A failed rebuild returns 0
    // with files only partly filled and out not yet touched.
    int getfiles(iflist* out, int rebuild) override
    {
        if (rebuild) {
            files.clear();
            if ((head[3] == 1 || head[3] == 2) && !wallpaper.addfiles(&files))
                return 0;
            if (bmp[4] && !picture.addfiles(&files))
                return 0;
            if (wmf[4]) {
                ifnode* ref;
                dfnode* rec;
                // Gives both the record and its reference or neither, so a failure leaves nothing
                // to free here.
                if (!newifnode(&ref, &rec))
                    return 0;
                rec->aux = 1;
                rec->compressed = 1;
                rec->local.set(wmfpath.get());
                // The archive name is what follows the last backslash: c:\art\logo.wmf is stored
                // as logo.wmf, and a path without a backslash is used whole.
                const char* base = strrchr(wmfpath.get(), '\\');
                rec->archive.set(base ? base + 1 : wmfpath.get());
                files.insertafter(files.last(), ref);
            }
        }
        return out->copyrefs(files);
    }
    void swapfile(distf* old, distf* nw) override { files.swapfile(old, nw); }
    int read(ibstrm* s) override
    {
        // A text takes at least 22 bytes: 16 for eight ints, 2 for two strings and 4 for the
        // colour. With 100 bytes left, a count above 4 cannot fit.
        if (!ints(s, head, 4) || !s->read4(&style) || !readlist(s, texts, 8 * 2 + 2 + 4)
            || !files.read(s))
            return 0;
        for (uint32_t& c : corners)
            if (!s->read4(&c))
                return 0;
        // The range checks come after all the reading, so a refused record has already overwritten
        // the fields; the caller must go by the result.
        return ints(s, bmp, 9) && picture.read(s) && ints(s, wmf, 5) && s->readpath(&wmfpath)
            && ints(s, gauge, 3) && s->read4(&gcolours[0]) && s->read4(&gcolours[1])
            && ints(s, buttons, 15) && wallpaper.read(s) && head[0] >= 0 && head[0] <= 3
            && head[3] >= 0 && head[3] <= 2 && head[1] >= 0 && head[2] >= 0 && bmp[5] >= 0
            && bmp[5] <= 1 && bmp[6] >= 0 && bmp[7] >= 0;
    }
    int write(obstrm* s) override
    {
        // Must keep the order of read, value for value, since nothing in the stream names the
        // fields.
        if (!wints(s, head, 4) || !s->write4(style) || !writelist(s, texts) || !files.write(s))
            return 0;
        for (uint32_t c : corners)
            if (!s->write4(c))
                return 0;
        return wints(s, bmp, 9) && picture.write(s) && wints(s, wmf, 5) && s->writepath(wmfpath)
            && wints(s, gauge, 3) && s->write4(gcolours[0]) && s->write4(gcolours[1])
            && wints(s, buttons, 15) && wallpaper.write(s);
    }

    int head[4] = { 0, 800, 800, 0 };       // mode, width, height, wallpaper kind
    uint32_t style = 0x80000000;
    sl<gtnode> texts;
    iflist files;
    uint32_t corners[4] = { 0x00A00000, 0x00200000, 0x00200000, 0x00200000 };
    int bmp[9] = { 450, 450, 100, 100, 0, 0, 0, 0, 0 };
    bmpsrc picture;
    int wmf[5] = { 450, 450, 100, 100, 0 };
    stcpath wmfpath = stcpath("c:\\picture.wmf");
    int gauge[3] = { 100, 750, 1 };
    uint32_t gcolours[2] = { 0x0000FF00, 0x000000FF };
    int buttons[15] = { 900, 920, 90, 65, 1, 900, 840, 90, 65, 1, 900, 760, 90, 65, 1 };
    bmpsrc wallpaper;

private:
    // n must not exceed the length of the array at v; nothing here checks it.
    static int ints(ibstrm* s, int* v, int n)
    {
        for (int i = 0; i < n; i++)
            if (!s->readint(&v[i]))
                return 0;
        return 1;
    }
    static int wints(obstrm* s, const int* v, int n)
    {
        for (int i = 0; i < n; i++)
            if (!s->writeint(v[i]))
                return 0;
        return 1;
    }
};

#endif

// Null when memory runs out.
instscr* newscreen()
{
    return new (std::nothrow) instscr;
}

void deletescreen(instscr* s)
{
    delete s;
}

strmsrc* screenrecord(instscr* s)
{
    // The conversion to a base class needs the full class definition, which is why callers get it
    // from a function. A null screen stays null.
    return s;
}

fileowner* screenfiles(instscr* s)
{
    return s;
}

// Both texts keep the other defaults of a text and get the width they need.
static gtnode* addtext(instscr* s, gtnode* prev, const char* text, int x, int y, int h,
                       int effect, COLORREF colour)
{
    gtnode* t = new (std::nothrow) gtnode;
    if (!t)
        return nullptr;
    // Linked behind prev, or first when prev is null, before its fields are filled.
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
    t->setnaturalwidth();
    return t;
}

int adddefaulttexts(instscr* s, const char* appname)
{
    s->texts.clear();
    gtnode* a = addtext(s, nullptr, appname, 30, 30, 140, 1, RGB(255, 0, 0));
    // The && keeps a null first text from being used. With x 30 and width 758 the second text
    // starts at 798. If only the second fails, the result is 0 and the first stays.
    return a && addtext(s, a, "For Windows 95-NT", a->x + a->w + 10, 117, 38, 0, RGB(255, 255, 0));
}

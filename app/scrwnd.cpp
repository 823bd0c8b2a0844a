/*
 * Shows an install screen as one main window, with its picture buttons and gauge as separate
 * windows above it. Positions and sizes are held in thousandths of the client area and turned into
 * pixels at each use, so the picture follows the window's size. The preview's start creates the
 * main window first and then the parts that depend on it, and its end takes them down in the
 * reverse sense. Messages the screen window does not settle itself go to the controller, and a
 * completed button click reaches the same controller through dispatch.
 */
#include "scrwnd.h"
#include "dcontext.h"
#include "dib.h"
#include "fontobj.h"
#include "instscr.h"
#include "palobj.h"
#include "wmfobj.h"

#include <stdlib.h>

namespace {

const char screenclass[] = "wndclasszqbk";
const char buttonclass[] = "wndclasszqgadbtn";

// Each class is registered once for the whole run, so a second preview (a
// second Test) finds it there instead of failing to register it again.
int registerclasses(HICON icon)
{
    static int done = 0;
    if (done)
        return 1;
    userwndcls screen;
    screen.name = screenclass;
    screen.style = CS_HREDRAW | CS_VREDRAW;
    screen.icon = icon;
    screen.cursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    userwndcls button;
    button.name = buttonclass;
    button.cursor = screen.cursor;
    // A class that already exists counts as success. If only the button class fails, done stays 0
    // and the next call passes over the screen class in this way.
    if (!screen.reg() && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return 0;
    if (!button.reg() && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return 0;
    done = 1;
    return 1;
}

int rounded(double v)
{
    // Adding a half before the cut rounds to nearest for values that are not negative: 3.78
    // becomes 4.28 and then 4.
    return (int)(v + 0.5);
}

}

// The screen.

int scrpreview::pixelx(int v) const
{
    RECT r;
    GetClientRect(window.wnd, &r);
    // A client rectangle starts at 0, so right is the width. MulDiv rounds: 333 thousandths of
    // 1024 pixels is 340.99, giving 341.
    return MulDiv(v, r.right, 1000);
}

int scrpreview::pixely(int v) const
{
    RECT r;
    GetClientRect(window.wnd, &r);
    return MulDiv(v, r.bottom, 1000);
}

POINT scrpreview::toscreen(int x, int y) const
{
    POINT p = { x, y };
    window.permilletoscreen(&p);
    return p;
}

int scrpreview::start(ictrller* c)
{
    if (!c || running())
        return 0;
    // From here on running() answers 1, even if a later step returns 0. A new start is then
    // refused until end() has cleared ctl.
    ctl = c;
    if (!registerclasses(c->icon()))
        return 0;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    wndparams p;
    p.style = screen->style;
    p.title = c->title();
    int w = sw, h = sh;
    switch (screen->sizemode) {
    case instscr::maximized:
        p.style |= WS_MAXIMIZE;
        p.x = 0;
        p.y = 0;
        break;
    case instscr::aswallpaper: {
        stcpath file;
        dib picture;
        // The window takes its size from the picture, so without a readable wallpaper there is
        // nothing to create.
        if (!c->wallpaper(&file) || !picture.loadfile(file, 0))
            return 0;
        RECT r = { 0, 0, picture.width, picture.height };
        // Grows the client size to the outer size. Left and top turn negative: a 640 pixel picture
        // with a 4 pixel frame gives -4 to 644, so w is 648.
        AdjustWindowRect(&r, p.style, FALSE);
        w = r.right - r.left;
        h = r.bottom - r.top;
        break;
    }
    case instscr::specified:
        w = MulDiv(screen->width, sw, 1000);
        h = MulDiv(screen->height, sh, 1000);
        break;
    }
    // A size larger than the display is cut to it, then the window is centred: 819 pixels on a
    // display of 1024 start at 102.
    if (screen->sizemode != instscr::maximized) {
        w = w < sw ? w : sw;
        h = h < sh ? h : sh;
        p.width = w;
        p.height = h;
        p.x = (sw - w) / 2;
        p.y = (sh - h) / 2;
    }
    // Set before creation, because handle looks for its controller through owner.
    window.owner = this;
    userwndcls cls;
    cls.name = screenclass;
    if (!window.create(cls, p))
        return 0;
    // The class is registered once and keeps the icon of that first start, so a later controller's
    // icon must be put into the class here.
    if (c->icon())
        SetClassLongPtrA(window.wnd, GCLP_HICON, (LONG_PTR)c->icon());
    SetWindowTextA(window.wnd, c->title());
    ShowWindow(window.wnd, screen->sizemode == instscr::maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    // Active before the buttons and the gauge are made, so that raising it
    // over the other windows cannot cover them.
    SetForegroundWindow(window.wnd);
    SetActiveWindow(window.wnd);

    gadbtn* elements[3] = { &screen->exitbtn, &screen->helpbtn, &screen->minbtn };
    for (int i = 0; i < 3; i++) {
        picbtn& b = buttons[i];
        b.element = elements[i];
        b.owner = this;
        // The button objects are reused from one start to the next, so the state left by the last
        // run is reset, also for disabled buttons.
        b.state = picbtn::up;
        b.lastfocus = 0;
        if (!elements[i]->enabled)
            continue;
        wndparams bp;
        // A popup is placed in display coordinates and is not clipped to the screen window. It
        // begins as a single pixel, and place() gives it its real position and size.
        bp.style = WS_POPUP | WS_VISIBLE;
        bp.parent = window.wnd;
        bp.x = bp.y = 0;
        bp.width = bp.height = 1;
        userwndcls bc;
        bc.name = buttonclass;
        if (!b.create(bc, bp))
            return 0;
        b.place();
    }
    if (screen->gauge.enabled) {
        // Both must be set before the dialog is created, since its WM_INITDIALOG reads the colours
        // and the position through them.
        gauge.element = &screen->gauge;
        gauge.owner = this;
        if (!gauge.createowned(window.wnd, "DLGGAUGE"))
            return 0;
    }
    // Making the visible popups can move the activation to them, so the screen window takes it
    // back.
    SetActiveWindow(window.wnd);
    return 1;
}

void scrpreview::end()
{
    // Each window is tested first, so this also clears up after a start that stopped halfway. The
    // gauge and buttons go before the window they depend on, and ctl goes last so that messages
    // sent during the destruction still find the controller.
    if (gauge.wnd)
        DestroyWindow(gauge.wnd);
    for (picbtn& b : buttons)
        if (b.wnd)
            b.del();
    if (window.wnd)
        window.del();
    ctl = nullptr;
}

void scrpreview::tick()
{
    if (!screen->gauge.enabled || !gauge.wnd)
        return;
    // The flag is up only for this one step; a step made without it shows the fixed resting
    // values.
    gauge.animating = 1;
    gauge.step();
    gauge.animating = 0;
}

void scrpreview::dispatch(int command, HWND focus)
{
    if (!ctl)
        return;
    // The focus window is the one that had the focus before the button took it. A command outside
    // these three is ignored.
    switch (command) {
    case exitcmd:
        ctl->exit(focus);
        break;
    case helpcmd:
        ctl->help(focus);
        break;
    case minimizecmd:
        ctl->minimize();
        break;
    }
}

void scrpreview::raise()
{
    // Each window is put on top of the previous one, so the gauge ends uppermost. SWP_NOACTIVATE
    // leaves the activation alone, which keeps this from setting off another WM_ACTIVATE and
    // another raise.
    for (picbtn& b : buttons)
        if (b.wnd)
            SetWindowPos(b.wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (gauge.wnd)
        SetWindowPos(gauge.wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void scrpreview::placebuttons()
{
    for (picbtn& b : buttons)
        if (b.wnd && b.element && b.element->enabled) {
            b.place();
            InvalidateRect(b.wnd, 0, FALSE);
        }
}

LRESULT scrwnd::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // The buttons are popups and do not travel with the screen window, so a move needs them placed
    // again just as a new size does.
    case WM_MOVE:
    case WM_SIZE:
        if (owner)
            owner->placebuttons();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_PALETTECHANGED:
        // Painting can itself change the system palette. Repainting on the window's own change
        // would then start an endless round, so only changes by other windows count.
        if ((HWND)wp != wnd)
            InvalidateRect(wnd, 0, TRUE);
        return 0;
    case WM_QUERYNEWPALETTE:
        return 0;
    case raiseowned:
        if (owner)
            owner->raise();
        return 0;
    case WM_ACTIVATE:
        // Under X the activated screen window can end up over its own
        // buttons and gauge; they are put back on top once it is active.
        if (LOWORD(wp) != WA_INACTIVE)
            PostMessageA(wnd, raiseowned, 0, 0);
        break;
    }
    // WM_ACTIVATE comes here too after posting its raise. Without a controller, as after end(),
    // the system's default handling applies.
    if (owner && owner->ctl)
        return owner->ctl->wndproc(wnd, msg, wp, lp);
    return DefWindowProcA(wnd, msg, wp, lp);
}

namespace {

// The colours of an 8-bit picture file; 0 when the file cannot be read.
int palettefrom(const abspath& file, palobj* pal)
{
    dib headers;
    if (!headers.loadfile(file, 0))
        return 0;
    headers.topalette(pal);
    return 1;
}

}

// Draws from back to front: wallpaper or gradient, bitmap, metafile, texts. The picture files are
// looked up and loaded again at each paint, so nothing is kept between paints.
void scrwnd::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    if (!dc)
        return;
    instscr* s = owner->screen;
    ictrller* c = owner->ctl;
    RECT client;
    GetClientRect(wnd, &client);
    dcontext d(dc, client.right, client.bottom);

    // The palettes are gathered before any drawing, so that both are in the device context when
    // the first picture is drawn. A gradient leaves wallpal empty.
    palobj wallpal, bmppal;
    stcpath file;
    int filled = 1;
    if (s->wallkind != instscr::wallgradient)
        filled = c->wallpaper(&file) && palettefrom(file, &wallpal);
    if (filled && s->bitmap.enabled && c->bitmap(&file))
        palettefrom(file, &bmppal);
    // With two palettes in play the wallpaper's is marked as the background one and selected
    // first, ahead of the bitmap's.
    if (!wallpal.empty() && !bmppal.empty())
        wallpal.setbackground(1);
    if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
        wallpal.select(dc);
        bmppal.select(dc);
    }

    if (s->wallkind == instscr::wallgradient) {
        // This rectangle includes its last pixel, hence the -1: a client 640 wide runs from 0 to
        // 639. Only the part that needs painting is filled.
        rect area(0, 0, client.right - 1, client.bottom - 1), part;
        part.fromrect(ps.rcPaint);
        d.gradientfillclip(area, part, s->corners, 16, 16);
    } else if (c->wallpaper(&file)) {
        dib paper;
        if (paper.loadfile(file, 1)) {
            if (s->wallkind == instscr::walltiled)
                paper.tile(dc, client, ps.rcPaint, SRCCOPY);
            else
                paper.drawinto(dc, client, SRCCOPY);
        }
    }

    if (s->bitmap.enabled && c->bitmap(&file)) {
        dib pict;
        if (pict.loadfile(file, 1)) {
            if (s->bitmap.transparent)
                pict.settransparent(s->bitmap.keyx, s->bitmap.keyy);
            int x = owner->pixelx(s->bitmap.x), y = owner->pixely(s->bitmap.y);
            // When centred, x and y name the picture's middle and it keeps its own size: at x 500
            // a picture 200 wide starts at 400. Otherwise they name the top left corner, and w and
            // h set the size.
            if (s->bitmap.placement == gadbmp::centred) {
                pict.draw(dc, x - pict.width / 2, y - pict.height / 2, SRCCOPY);
            } else {
                RECT r = { x, y, x + owner->pixelx(s->bitmap.w), y + owner->pixely(s->bitmap.h) };
                pict.drawinto(dc, r, SRCCOPY);
            }
        }
    }

    if (s->metafile.enabled && c->metafile(&file)) {
        wmfobj m;
        if (m.load(file))
            m.play(dc, owner->pixelx(s->metafile.x), owner->pixely(s->metafile.y),
                owner->pixelx(s->metafile.w), owner->pixely(s->metafile.h));
    }

    // One millimetre of the device for the 3-D and shadow offsets.
    int dx = rounded(d.pixelspermmx()), dy = rounded(d.pixelspermmy());
    int oldmode = SetBkMode(dc, TRANSPARENT);
    for (gtnode* t = s->texts.first(); t; t = gtlist::next(t)) {
        int x = owner->pixelx(t->x), y = owner->pixely(t->y);
        int w = owner->pixelx(t->w), h = owner->pixely(t->h);
        // The height in pixels comes from the client's height, and fitwidth then fits the font to
        // the width w, so texts scale with the window.
        fontobj f(t->font.text(), h, t->bold, t->italic, 0);
        if (!f.fitwidth(&d, t->text.text(), w))
            break;
        f.select(&d);
        // The offset copy goes down first and the text itself covers it. With 4 pixels to the
        // millimetre, raised puts white 2 pixels right and down, and shadow puts black 4 pixels
        // away.
        if (t->effect == gadtxt::raised) {
            SetTextColor(dc, RGB(255, 255, 255));
            d.textout(x + dx / 2, y + dy / 2, t->text.text());
        } else if (t->effect == gadtxt::shadow) {
            SetTextColor(dc, RGB(0, 0, 0));
            d.textout(x + dx, y + dy, t->text.text());
        }
        SetTextColor(dc, t->colour);
        d.textout(x, y, t->text.text());
        f.restore();
    }
    SetBkMode(dc, oldmode);

    // The palettes leave in the opposite order to their selection, and before EndPaint gives the
    // device context back.
    bmppal.unselect();
    wallpal.unselect();
    EndPaint(wnd, &ps);
}

// The buttons.

void picbtn::place()
{
    if (!wnd || !element)
        return;
    POINT a = owner->toscreen(element->x, element->y);
    POINT b = owner->toscreen(element->x + element->w, element->y + element->h);
    // Both corners belong to the button, hence the +1. The size is capped at 63 by 39 around the
    // same centre: 100 to 200 gives w 101 and centre 150, then 63 wide from 119.
    int w = b.x - a.x + 1, h = b.y - a.y + 1;
    int cx = a.x + w / 2, cy = a.y + h / 2;
    w = w < 63 ? w : 63;
    h = h < 39 ? h : 39;
    SetWindowPos(wnd, 0, cx - w / 2, cy - h / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void picbtn::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    if (!dc)
        return;
    dib pict;
    HINSTANCE module = owner && owner->ctl ? owner->ctl->module() : 0;
    // Only the pressed state shows the down picture, so a button held with the mouse elsewhere
    // looks released.
    if (element && pict.loadres(module, state == pressed ? element->downname() : element->upname(), 1)) {
        RECT r;
        GetClientRect(wnd, &r);
        pict.drawinto(dc, r, SRCCOPY);
    }
    EndPaint(wnd, &ps);
}

// The picture of the new state is on the display before anything else runs.
void picbtn::setstate(int s)
{
    state = s;
    InvalidateRect(wnd, 0, FALSE);
    UpdateWindow(wnd);
}

LRESULT picbtn::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETFOCUS:
        // wp is the window losing the focus, or null. It is kept for dispatch, as the click itself
        // moves the focus here.
        lastfocus = (HWND)wp;
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
        if (state == up) {
            // The capture keeps the move and release messages coming while the mouse is outside
            // the button.
            SetCapture(wnd);
            setstate(pressed);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (state != up) {
            RECT r;
            GetClientRect(wnd, &r);
            // Captured positions can be negative, so the words are read as signed: 0xFFFB is -5,
            // not 65531.
            POINT p = { (short)LOWORD(lp), (short)HIWORD(lp) };
            int now = PtInRect(&r, p) ? pressed : pressedoff;
            if (now != state)
                setstate(now);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state != up) {
            // setstate overwrites the state, so it is saved first. The button is up and the
            // capture released before the command runs, because the controller may open or close
            // windows. A release outside the button cancels the click.
            int was = state;
            setstate(up);
            ReleaseCapture();
            if (was == pressed && element)
                owner->dispatch(element->command(), lastfocus);
        }
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The gauge.

INT_PTR gaugedlg::handle(UINT msg, WPARAM, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        animating = 0;
        ram.fill = element->ramcolour;
        cpu.fill = element->cpucolour;
        ram.attach(GetDlgItem(wnd, 101));
        cpu.attach(GetDlgItem(wnd, 102));
        srand(GetTickCount() & 0xFFFF);
        // The element's position is the middle of the dialog, not its corner. The dialog is then
        // shown without taking the activation from the screen.
        POINT c = owner->toscreen(element->x, element->y);
        centreat(c.x, c.y);
        ShowWindow(wnd, SW_SHOWNOACTIVATE);
        step();
        return TRUE;
    }
    case WM_DESTROY:
        // WM_DESTROY reaches the dialog while its child controls still exist, so the bars can let
        // go of them here.
        cpu.detach();
        ram.detach();
        return FALSE;
    }
    return FALSE;
}

void gaugedlg::step()
{
    int r = 77, c = 90;
    if (animating) {
        DWORD now = GetTickCount();
        // At most one change in 200 ms, however often tick is called. The unsigned difference also
        // holds when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
        if (now - lastchange < 200)
            return;
        lastchange = now;
        // rand() % 31 is 0 to 30, so both bars move between 70 and 100.
        r = 70 + rand() % 31;
        c = 70 + rand() % 31;
    }
    ram.setpercent(r);
    cpu.setpercent(c);
    InvalidateRect(wnd, 0, TRUE);
}

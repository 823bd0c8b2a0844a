// Dragging lines within a list box: a press on a selected line becomes a
// drag with its own cursors and timed auto-scrolling; the owner is asked
// before lines are moved or copied and may veto.
#pragma once

#include "subclr.h"
#include "lbobj.h"

// Where the dragged lines go; passed by address in lParam of the move and
// copy notifications.
struct lbdrop {
    int from;           // the dragged line, 0 when several are dragged
    int to;             // the line before which they go; the count: the end
    int multiple;       // several lines are selected
    HWND window;        // 0 within one list box
};

class dragsrc : public subclr {
public:
    enum { idle = 0, pressed = 1, dragging = 2 };
    enum { timerid = 1, timerms = 50 };

    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;
    // The cursor for a drop at a point in the list box's client coordinates;
    // *allowed says whether a drop there does anything.
    virtual HCURSOR dropcursor(int* allowed, int x, int y) = 0;
    virtual int drop(int x, int y) = 0;
    // 0: an ordinary click; 1: the press may start a drag; 2: swallow it.
    virtual int press() = 0;
    virtual void ontimer() {}
    virtual void onkeydown(WPARAM, LPARAM) {}
    virtual void onkeyup(WPARAM, LPARAM) {}

    // 0 when a cursor resource is missing: the item is then left alone.
    int attach(HWND dlg, int item);
    void detach();
    HCURSOR updatecursor();

    int state = idle;
    int deferred = 0;       // the press on a selected line waits for release
    WPARAM deferwp = 0;
    LPARAM deferlp = 0;
    LPARAM presspos = 0;
    HCURSOR previous = 0;
    HCURSOR curmove = 0;
    HCURSOR curcopy = 0;
    HCURSOR curstop = 0;
    lbobj list;

private:
    void freecursors();
    void enddrag();
};

class lbdrag : public dragsrc {
public:
    struct ids {
        int press;          // press-query
        int after;          // after-change; -1 none
        int move;
        int copy;           // -1: no copying
        int outside;        // drop-outside; -1 none
    };

    int init(HWND dlg, int item, HWND owner, const ids& n);
    HCURSOR dropcursor(int* allowed, int x, int y) override;
    int drop(int x, int y) override;
    int press() override;
    void ontimer() override { list.autoscroll(); }

    int moveid = -1;
    int copyid = -1;
    int outsideid = -1;
    int pressid = -1;
    int afterid = -1;
    wndobj owner;

private:
    LRESULT notify(int id, LPARAM lp);
    int copying() const;
    int inside(int x, int y) const;
};

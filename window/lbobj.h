// List boxes whose lines change without losing the user's place: selection,
// caret and first visible line survive every replace, delete, move and copy.
#pragma once

#include "wndobj.h"
#include "sllist.h"

// Module-wide switches, both on: restore the top line after changes, and the
// caret line in replace.
extern int lbkeeptop;
extern int lbkeepcaret;

class lbobj : public wndobj {
public:
    lbobj(HWND h = 0) : wndobj(h) {}

    int count() const;
    int ismulti() const;        // multiple or extended selection
    int isitemdata() const;     // owner-drawn without strings
    int top() const;
    void settop(int i);
    int lineheight() const;

    int replace(int i, const char* text);
    // For item-data boxes: the line's data; only its own selection is kept.
    int replacemulti(int i, LPARAM textordata);
    int remove(int i);
    int addf(const char* format, ...);
    // The line under a point: -1 outside the client area, the count below
    // the last line.
    int hitcursor() const;
    int hitscreen(int x, int y) const;
    int hitclient(int x, int y) const;
    // Texts and item data both travel with a line; the data variants name
    // what an owner-drawn box without strings moves.
    int copyitem(int i, int j);
    int copyitemdata(int i, int j);
    int moveitem(int i, int j);     // to before line j
    int moveitemdata(int i, int j);
    void removeselected();
    int selcount() const;
    int cursel() const;
    void select(int i, int on);
    void ensurevisible(int i);
    void autoscroll();
    int copyselto(lbobj* other, int position);
    int moveselto(lbobj* other, int position);
    void fitextent();
    void fitextentfont(HFONT font);
    void fitextentface(const char* face, int points, int weight);
    // new[] arrays: the selected indexes ended by -1, one byte per line
    // (1 = selected); null when memory runs out.
    int* selitems() const;
    int getselitems(int* buffer, int n) const;
    char* selmask() const;
    int moveselection(int position);
    int copyselection(int position);
    int movemany(int* set, int position);
    int copymany(int* set, int position);
    void invalidateitem(int i);

    void suspend() const;       // drawing off
    void resume() const;        // drawing on and repaint

private:
    int replaceline(int i, LPARAM textordata, int ownonly);
    int moveline(int i, int j);
    int copyline(int i, int j);
    int transfer(lbobj* other, int position, int deletesource);
};

// The move and copy steps of a list box for the index-set algorithms.
class lbmseq : public movseq, public copyseq {
public:
    explicit lbmseq(lbobj* l) : list(l) {}
    int move(int from, int to) override;
    int copy(int from, int to) override;
    lbobj* list;
};

// printf-style LB_ADDSTRING or CB_ADDSTRING (msg) of at most 255 characters:
// the new index, or a negative error.
int vaddstring(HWND h, UINT msg, const char* format, va_list ap);

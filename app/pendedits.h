// How the list views keep what the author typed when another view edits the
// script: before any view edits, every other view writes its pending edits
// (its form's values not yet in the events); a view that refuses a value
// comes to the front with the text in place and the edit waits. Leaving a
// view writes what was typed there, so only the view in front holds edits.
#pragma once

#include "docobs.h"

#include <windows.h>

class zqdoc;

class pendedits : public docpending {
public:
    // Posted to the view when the author leaves it; wParam is 1 when another
    // view coming to the front sent it away.
    enum { leftmsg = WM_APP + 20 };

    // The other views write their pending edits before this one edits the
    // script; meanwhile this form stays as it is. 0 when one refused.
    int settleothers();
    // This view's pending edits and then every other view's: 1 when all
    // are written.
    int writeall();
    // What the document asks before another view's edit.
    int writepending() override;
    // A message of the MDI child that hosts the view, before the child
    // handles it: leaving the view writes what the author typed there.
    void hostmessage(HWND host, UINT msg, WPARAM wp);
    void left(int displaced);

    // While set, the after-notifications leave the stored selection and the
    // form as they are (the edits shown are about to be written, or are to
    // stay pending).
    int keepform = 0;
    // Set while the form went unloaded through a change of its stored events.
    int stale = 0;

protected:
    virtual zqdoc* document() = 0;
    virtual HWND viewwnd() = 0;
    // The form holds edits of a selection that are not written yet.
    virtual int haspending() = 0;
    // Write the pending edits, the others' first; 0 when a value was refused.
    virtual int commit() = 0;
    // Select again the lines whose values the form shows.
    virtual void restoreselection() = 0;

private:
    HWND mdihost();             // the MDI child the view fills, or null
    int isfront();
    void bringforward();

    // Set while a view that refused to write its edits comes to the front.
    static int returning;
};

// The program's own message box: up to three buttons with free labels and
// an optional "&Help", modal or modeless, over the templates "DLGMSGBOX0"
// to "DLGMSGBOX4" (named by the number of buttons, "&Help" included).
#pragma once

#include "dlgbox.h"

class msgbox : public dlgbox {
public:
    enum { maxlabels = 3, labelsize = 20, captionsize = 80, textsize = 1024 };

    msgbox();
    ~msgbox() override;

    // The text, cut at 1023 characters.
    void printf(const char* format, ...);
    void vprintf(const char* format, va_list ap);

    void setstdicon(int code);          // 16, 32, 48, 64; others: no icon
    void seticon(HICON h);              // not owned
    void setresicon(const char* name);  // owned
    void freeicon();

    void setbuttons(int mbcode);        // MB_OK, MB_OKCANCEL, MB_YESNO, MB_RETRYCANCEL
    void setbuttons1(const char* a);
    void setbuttons2(const char* a, const char* b);
    void setbuttons3(const char* a, const char* b, const char* c);
    void setlabels(int n, ...);         // at most 3 kept, each cut at 19 characters
    void setcancel(int n);              // Esc answers button n
    void sethelp(int context);          // nonzero adds "&Help"

    // The index of the button pressed, -1 when the box could not be made or
    // a modeless wait ended without an answer.
    int run(const char* caption, int centre, int modal);
    int runowned(HWND owner, const char* caption, int centre, int modal);
    int wait();                         // modeless only
    void close();                       // modeless only

    // The template the box runs with ("dlgmsgbox%d").
    void templatename(char* buf, int size) const;

    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    int helpctx;
    int result;
    int count;
    int cancelid;
    int modal;
    int centred;
    int iconowned;
    char caption[captionsize];
    char text[textsize];
    char labels[maxlabels][labelsize];
    HICON icon;

private:
    void setlabel(int i, const char* s);
    void oncommand(int id);
};

// The runtime's base of the generated controller "zqtcom": the steps that
// have code call these members, and the runtime reaches the generated part
// through the virtual ones.
#ifndef __ZQTEST_H
#define __ZQTEST_H

#include "std.h"
#include "fpath.h"
#include "ictrller.h"
#include "zqexit.h"

// The events of the catalogue as the generated code sees them: vs[i] is the
// record of the script's event i (an evautox for an AUTOEXEC change).
struct zqcatalog {
    int count;
    void** vs;
};
extern zqcatalog zqd;

class zqtest : public ictrller, public zqexit {
public:
    // What the welcome dialog shows.
    struct welstruct {
        int sfm;                // offer the single-file mode
        char msg[256];
    };
    enum { wlok = 1, wlquit = 2 };

    // A path that takes another path object as well as a text.
    class dospath : public stcpath {
    public:
        using stcpath::set;
        int set(const abspath& p) { return stcpath::set(p.get()); }
    };
    // One change of AUTOEXEC.BAT or CONFIG.SYS.
    struct moddosstruct {
        int iscfig;             // 0 AUTOEXEC.BAT, 1 CONFIG.SYS
        int issilent;
        int isappend;
        dospath addp;           // the lines, evaluated
    };

    zqtest() {}
    virtual ~zqtest() {}

    // The install screen's controller: the runtime stand-in has no screen.
    int metafile(varpath*) override { return 0; }
    int wallpaper(varpath*) override { return 0; }
    int bitmap(varpath*) override { return 0; }
    void onexit(HWND) override {}
    void onhelp(HWND) override {}
    void onminimize() override {}
    const char* title() override { return "Install"; }
    HICON icon() override { return 0; }
    HINSTANCE module() override { return GetModuleHandleA(0); }
    LRESULT wndproc(UINT, WPARAM, LPARAM) override { return 0; }

    // Hooks the generated part may fill in; 0 leaves the step to the runtime.
    virtual int Welcome(welstruct& s) = 0;
    virtual void Instsf() = 0;
    virtual BOOL Selcomps() = 0;
    virtual BOOL Moddos(moddosstruct& s) = 0;

    // The generated part: one case per step with code, and the variables.
    virtual BOOL doitcom(DWORD i, int* r) = 0;
    virtual int* fetchvari(char n[], BOOL canadd) = 0;
    virtual char* fetchvart(char n[], BOOL canadd) = 0;

    // The runtime's steps.
    int welcome(welstruct& s);          // wlok or wlquit
    void instsf();                      // the single-file mode
    BOOL selcomps();                    // the component selection
    BOOL moddos(moddosstruct& s);       // change AUTOEXEC.BAT or CONFIG.SYS
    // The text with its variable references ($name, ${name}, $$) replaced by
    // the variables' values; 0 when a reference is unknown or the result too long.
    BOOL evalt(const char* text, stcpath* out);
};

ictrller* makeic();

#endif

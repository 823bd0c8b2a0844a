#include "application.h"
#include "ctl3dobj.h"
#include "everror.h"
#include "evkind.h"
#include "filecmds.h"
#include "helpsys.h"
#include "inifile.h"
#include "instance.h"
#include "later.h"
#include "mainframe.h"
#include "mrulist.h"
#include "msgbox.h"
#include "msgloop.h"
#include "msgpump.h"
#include "ownerstack.h"
#include "appres.h"
#include "sysinfo.h"

#include <stdio.h>
#include <string.h>

application theapp;
stcpath settingspath;
stcpath programdir;
// The settings "dirrcc" and "dirinc" of section "general": read at start-up,
// used by nothing.
static stcpath dirrcc;
static stcpath dirinc;
wndplace appplace;
static helpfilter f1filter(&apphelp);
static HMODULE zpacklib = 0;
static HMODULE zunpacklib = 0;
static HMODULE tabstriplib = 0;
static int framepushed = 0;
static stcpath chosendir;

// Has to be called before appinit, which reads the directory once to build the settings and help
// paths. Null leads back to the module's own directory.
void appsetprogramdir(const char* dir)
{
    chosendir.set(dir ? dir : "");
}

// Long waits of the foundation dispatch through the application's loop, so
// accelerators and modeless dialogs keep working during them.
static int apppump(int all)
{
    return apploop.pump(all);
}

static void evreport(const char* text)
{
    // The text is passed as an argument, so a percent sign in it is printed and not taken as a
    // format.
    errorbox("%s", text);
}

void errorbox(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    wndobj(appowners.hwnd()).verrorbox(format, ap);
    va_end(ap);
}

void errorboxowned(HWND owner, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    wndobj(owner).verrorbox(format, ap);
    va_end(ap);
}

// Calls the system directly with a fixed text, so it formats nothing and needs no owner window.
void nomemorybox()
{
    MessageBoxA(0, "Fatal error: Out of memory", 0, MB_SYSTEMMODAL | MB_ICONERROR);
}

int askignore()
{
    msgbox m;
    m.printf("Do you want to continue despite the error?");
    m.setstdicon(MB_ICONQUESTION);
    m.setbuttons(MB_YESNO);
    // The first button, Yes, gives 0, which the comparison turns into 1.
    return m.run("Ignore Error", 1, 1) == 0;
}

// No "history" section yet: the frame keeps the normal size the system gave it.
static void restoreplacement()
{
    char buf[16] = "";
    inireadstr(settingspath, "history", "state", buf, "", sizeof buf);
    if (buf[0])
        appplace.restore(0);
}

int appinit(HINSTANCE instance)
{
    theapp.instance = instance;
    theapp.cancel = 0;
    if (instance)
        setappinst(instance);
    setpump(apppump);
    setevreporter(evreport);
    si.detect();
    ctl3d.reg();
    // The handle tests keep a second appinit from adding another reference: teardown leaves these
    // two libraries loaded.
    if (!zpacklib)
        zpacklib = LoadLibraryA("zpack.dll");
    if (!zunpacklib)
        zunpacklib = LoadLibraryA("zunpack.dll");
    if (chosendir.isempty())
        programdir.setmoduledir();
    else
        programdir.set(chosendir.get());
    stcpath helpfile;
    helpfile.join(programdir.get(), "quarn.hlp");
    settingspath.join(programdir.get(), "quarn.ini");
    char buf[128];
    inireadstr(settingspath, "general", "dirrcc", buf, "", sizeof buf);
    dirrcc.set(buf);
    inireadstr(settingspath, "general", "dirinc", buf, "", sizeof buf);
    dirinc.set(buf);
    initevkinds();
    if (!tabstriplib)
        tabstriplib = LoadLibraryA("tabstrip.dll");
    // On failure the frame has not been pushed yet, so framepushed is still 0 and the later
    // teardown pops nothing.
    if (!appframe.createframe()) {
        errorbox("Unable to create the main window");
        return 0;
    }
    apprecent.init(appframe.wnd, settingspath, 8, CM_FIRSTRECENT);
    appplace.set(appframe.wnd, settingspath);
    // Needs the window and file given to appplace just above, and comes before ShowWindow so that
    // the frame is placed before it is shown here.
    restoreplacement();
    ShowWindow(appframe.wnd, SW_SHOW);
    UpdateWindow(appframe.wnd);
    appframe.settitle();
    apphelp.init(appframe.wnd, helpfile, CM_HELPACTIVE, 0);
    f1filter.help = &apphelp;
    appowners.push(appframe.wnd);
    framepushed = 1;
    apploop.setfilter(&f1filter);
    apploop.setaccel(appframe.wnd, "ACCEL");
    apploop.setmdiclient(appframe.client());
    return 1;
}

static void teardown(int saveplace)
{
    // The placement is read from the live window, so it must be saved before appframe.del destroys
    // it.
    if (saveplace && appplace.window.wnd && IsWindow(appplace.window.wnd))
        appplace.save();
    if (appframe.wnd) {
        if (framepushed) {
            appowners.pop();
            framepushed = 0;
        }
        appframe.del();
        appframe.clientwnd = 0;
    }
    appplace.window.wnd = 0;
    apploop.setfilter(0);
    apploop.setaccel(0, 0);
    apploop.setmdiclient(0);
    apphelp.quit();
    ctl3d.unreg();
    freeevkinds();
    if (tabstriplib) {
        FreeLibrary(tabstriplib);
        tabstriplib = 0;
    }
}

void appexit()
{
    if (!fileclose())
        return;
    teardown(1);
}

// After "-x" nothing may keep the program: a project the user would not
// close is dropped without saving, and its placement is not kept.
void appquit()
{
    if (fileclose()) {
        teardown(1);
        return;
    }
    thedoc.clear();
    hideviews();
    teardown(0);
}

void staticexit()
{
    if (zpacklib) {
        FreeLibrary(zpacklib);
        zpacklib = 0;
    }
    if (zunpacklib) {
        FreeLibrary(zunpacklib);
        zunpacklib = 0;
    }
    // teardown unregisters as well; this covers an end that did not pass through it.
    if (ctl3d.registered)
        ctl3d.unreg();
    setevreporter(0);
    setpump(0);
}

// Set when a make of the command line failed or was cancelled (or could not
// run, with no project open): the program then ends with exit code 1.
static int commandfailed = 0;

// One token of the command line: "-m", "-x" or a project path with "_" for
// each blank. A token that cannot be a path is refused, never cut.
static int runtoken(const char* tok)
{
    if (!strcmp(tok, "-m")) {
        if (!cmdallowed(CM_MAKE) || !makeproject(1))
            commandfailed = 1;
        return 1;
    }
    if (!strcmp(tok, "-x")) {
        appquit();
        return 0;
    }
    size_t n = strlen(tok);
    if (n >= maxpath) {
        errorbox("The path %.64s... is too long (at most %d characters)", tok, maxpath - 1);
        return 1;
    }
    char name[maxpath];
    for (size_t i = 0; i <= n; i++)
        name[i] = tok[i] == '_' ? ' ' : tok[i];
    stcpath full;
    if (!conpath(name).fullpath(&full)) {
        errorbox("The path %s is too long (at most %d characters)", name, maxpath - 1);
        return 1;
    }
    openproject(full.get());
    return 1;
}

int runcommandline(const char* cmdline)
{
    commandfailed = 0;
    const char* p = cmdline ? cmdline : "";
    while (*p) {
        while (*p == ' ')
            p++;
        if (!*p)
            break;
        const char* end = strchr(p, ' ');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        char* tok = new char[len + 1];
        memcpy(tok, p, len);
        tok[len] = 0;
        int more = runtoken(tok);
        delete[] tok;
        if (!more)
            return 1;
        p += len;
    }
    return 0;
}

int apprun(HINSTANCE instance, const char* cmdline)
{
    if (!appinit(instance)) {
        errorboxowned(0, "Unable to initialize the application");
        appexit();
        return 0;
    }
    if (!runcommandline(cmdline))
        apploop.run();
    return !commandfailed;
}

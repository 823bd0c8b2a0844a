// The table of all event kinds in registry order: the order in which the
// events editor offers them.
#include "evkind.h"

#include "evargc.h"
#include "evargv.h"
#include "evaskui.h"
#include "evautox.h"
#include "evbakfile.h"
#include "evbegini.h"
#include "evbegmd.h"
#include "evbegpd.h"
#include "evbegpmitem.h"
#include "evbegreg.h"
#include "evchkenh.h"
#include "evchkmth.h"
#include "evcmpstr.h"
#include "evdelfile.h"
#include "evdelpmgrup.h"
#include "evdelpmitem.h"
#include "evdone.h"
#include "evendini.h"
#include "evendmd.h"
#include "evendpd.h"
#include "evendpmitem.h"
#include "evendreg.h"
#include "evevali.h"
#include "evevalt.h"
#include "evexec.h"
#include "evff.h"
#include "evfile.h"
#include "evgetcd.h"
#include "evgetcpu.h"
#include "evgetini.h"
#include "evgetlang.h"
#include "evgetreg.h"
#include "evgetspc.h"
#include "evgetsys.h"
#include "evgettmp.h"
#include "evgetwin.h"
#include "evgetwv.h"
#include "evi2t.h"
#include "evmkdir.h"
#include "evmsgbox.h"
#include "evpmitem.h"
#include "evprmstr.h"
#include "evprmyn.h"
#include "evrenfile.h"
#include "evselcs.h"
#include "evsetini.h"
#include "evsetreg.h"
#include "evsplt.h"
#include "evt2i.h"
#include "evuninst.h"
#include "evuser.h"
#include "evusrdlg.h"
#include "evwelcome.h"

#include <new>

// A new event of the class with its defaults, or null.
template<class T> static event* make()
{
    // The defaults come from T's constructor and member initialisers: make<evprmyn> gives an event
    // whose variable is already "isyes", and make<evt2i> one with "x" and "0" from evintexp. The
    // returned T* converts to event*, so a class used here must derive from event and be
    // constructible without arguments. The object belongs to whoever calls the function.
    return new (std::nothrow) T;
}

// A row ties a type number to its display text and to the function that creates such an event. The
// number must equal the class's typeid_(), as 42 does for evrenfile, while the position only sets
// the display order: index 3 holds type 33, and type 3 stands at index 11. A kind therefore has to
// be searched for by number, not reached by using the number as an index. The numbers run from 0
// to 53 without 13, which makes 53 rows. The rows hold function pointers, so no event exists until
// one of them is called.
const evkinddef evkindtable[] = {
    { 0, "Display welcome dialog", make<evwelcome> },
    { 1, "Prompt for user info", make<evaskui> },
    { 2, "Select software components", make<evselcs> },
    { 33, "Show progress dialog", make<evbegpd> },
    { 34, "Hide progress dialog", make<evendpd> },
    { 35, "Show PM item message dialog", make<evbegpmitem> },
    { 36, "Hide PM item message dialog", make<evendpmitem> },
    { 37, "Show INI message dialog", make<evbegini> },
    { 38, "Hide INI message dialog", make<evendini> },
    { 39, "Show registry message dialog", make<evbegreg> },
    { 40, "Hide registry message dialog", make<evendreg> },
    { 3, "Install a file", make<evfile> },
    { 4, "Install a PM item", make<evpmitem> },
    { 5, "Set an INI entry", make<evsetini> },
    { 6, "Set a registration key", make<evsetreg> },
    { 7, "Execute an external program", make<evexec> },
    { 8, "End Install", make<evdone> },
    { 9, "Execute user code", make<evuser> },
    { 10, "Modify AUTOEXEC or CONFIG", make<evautox> },
    { 11, "Display a message box", make<evmsgbox> },
    { 12, "Prompt for a string", make<evprmstr> },
    { 14, "Get Windows directory", make<evgetwin> },
    { 15, "Get Windows system directory", make<evgetsys> },
    { 16, "Get install temporary directory", make<evgettmp> },
    { 17, "Get CD root directory", make<evgetcd> },
    { 18, "Get disk space needed", make<evgetspc> },
    { 19, "Evaluate a string expression", make<evevalt> },
    { 20, "Evaluate an integer expression", make<evevali> },
    { 21, "Compare two strings", make<evcmpstr> },
    { 22, "Search for a file", make<evff> },
    { 23, "Get the value of an INI entry", make<evgetini> },
    { 24, "Get the value of a reg key", make<evgetreg> },
    { 25, "Convert an int expr to a string", make<evi2t> },
    { 26, "Convert a string expr to an int", make<evt2i> },
    { 27, "Split up a full path", make<evsplt> },
    { 28, "Prompt for Yes or No", make<evprmyn> },
    { 29, "Get Windows version", make<evgetwv> },
    { 30, "Get CPU", make<evgetcpu> },
    { 31, "Check the presence of math CPU", make<evchkmth> },
    { 32, "Check if running in 386 enh mode", make<evchkenh> },
    { 41, "Install uninstaller", make<evuninst> },
    { 42, "Rename a file", make<evrenfile> },
    { 43, "Delete a file or directory", make<evdelfile> },
    { 44, "Backup a file", make<evbakfile> },
    { 45, "Delete a PM item", make<evdelpmitem> },
    { 46, "Get language ID", make<evgetlang> },
    { 47, "Create a directory", make<evmkdir> },
    { 48, "Display a user dialog", make<evusrdlg> },
    { 49, "Show user message dialog", make<evbegmd> },
    { 50, "Hide user message dialog", make<evendmd> },
    { 51, "Get # of command line arguments", make<evargc> },
    { 52, "Get a command line argument", make<evargv> },
    { 53, "Delete a PM group", make<evdelpmgrup> },
};

// The division takes the row count from the initialiser, so adding a row needs no change here. It
// has to stand beside the table, because sizeof cannot be applied to an array declared elsewhere
// without its bound. Loops must stop at this count, as the table has no null row at its end.
const int evkindtablesize = sizeof evkindtable / sizeof evkindtable[0];

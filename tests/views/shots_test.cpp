// The four views with a few entries each, kept in the build tree as
// views-<name>.bmp for a person to look at.
#include "vwhost.h"
#include "evfile.h"
#include "evsetreg.h"

TEST_F(vwfixture, screenshots)
{
    evsetreg* bin = static_cast<evsetreg*>(newregkey("Software\\Example\\Settings", 3));
    bin->value.set("01,ab,ff");
    script({ newfile("C:\\app\\bin\\app.exe"), newfile("C:\\app\\lib\\ctl.ocx"),
             newfile("++C:\\app\\data\\*.*"), newitem("Example App"), newitem("Read Me"),
             newentry("Window"), newentry("Language"), newentry("LastFile"),
             newregkey("Software\\Example\\App"), newregkey("Software\\Example\\Version", 2), bin });
    struct { edview* v; dlgevft* d; const char* name; } shots[] = {
        { &filesview, &fs(), "files" },
        { &itemsview, &is(), "pmitems" },
        { &entriesview, &es(), "inientries" },
        { &regkeysview, &rs(), "regkeys" },
    };
    for (auto& s : shots) {
        select(*s.d, { 0 });
        shot(*s.v, s.name);
    }
    select(rs(), { 2 });
    shot(regkeysview, "regkeys-binary");
}

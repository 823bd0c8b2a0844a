// The default install script of a new project.
#include "zqdoc.h"
#include "evkind.h"

namespace {

// The result-variable events of the script and the variable each sets.
struct varstep {
    int type;
    const char* variable;
    const char* description;
};

event* make(int type)
{
    evkind* k = getevkind(type);
    return k ? k->create() : nullptr;
}

}

void zqdoc::adddefaultscript(const char* appname)
{
    (void)appname;
    events.clear();
    static const varstep steps[] = {
        { 14, "w", 0 }, { 15, "y", 0 }, { 16, "t", 0 },
        { 0, 0, "Display the welcome dlg" },
        { 1, 0, "Prompt for user name & company name" },
        { 18, "minspace", "Get the total disk space needed by the current selection" },
        { 12, 0, "Prompt for install target directory" },
        { 33, 0, 0 }, { 34, 0, 0 },
        { 12, 0, "Prompt for program group name" },
        { 35, 0, 0 }, { 36, 0, 0 }, { 41, 0, 0 }, { 37, 0, 0 }, { 38, 0, 0 },
        { 39, 0, 0 }, { 40, 0, 0 },
        { 8, 0, "Display completion dialog" },
    };
    event* prev = nullptr;
    for (const varstep& s : steps) {
        event* e = make(s.type);
        if (!e)
            continue;       // out of memory: the script is built from the others
        if (s.variable)
            static_cast<ev1ss*>(e)->text().set(s.variable);
        if (s.description)
            e->description.set(s.description);
        events.insertafter(prev, e);
        prev = e;
    }
}

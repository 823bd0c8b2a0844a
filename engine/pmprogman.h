// Program groups through Program Manager's DDE interface (or any shell that
// answers its service), one conversation held from connect to disconnect.
#pragma once

#include "pmdde.h"
#include "dderaw.h"
#include "dstring.h"

class pmprogman : public pmdde {
public:
    explicit pmprogman(const char* service = "PROGMAN");
    ~pmprogman() override;
    void disconnect(int closeprogman) override;
    int connect(int start) override;
    int creategroup(const char* group) override;
    int deletegroup(const char* group) override;
    int showgroup(const char* group, int cmd) override;
    int additem(pmitem* item) override;
    int additemshort(const char* name, const char* cmdline, const char* iconpath,
                     int iconindex, const char* workdir) override;
    int deleteitem(const char* name) override;
    int groupexists(const char* group) override;
    int itemexists(const char* group, const char* name) override;
    int getitem(const char* group, const char* name, pmitem* out) override;
    int listitems(const char* group, pmgrouplist* out) override;
    char* listgroups() override;

    int command(const dstring& text);   // one execute; 1 when acknowledged
    dderaw conv;
    char service[64];
};

// Program Manager's answer for one group: its first line names the group and
// the count, each further line is one item. 1 when the first line was there.
int pmparsegroup(const char* answer, pmgrouplist* out);
// Characters that would end a name or change a command: refused in names.
int pmddename(const char* name);

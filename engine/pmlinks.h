// Program groups as folders of shortcut files (".lnk") in the Start menu's
// programs folder, written and read through the shell's link object.
#pragma once

#include "pmdde.h"
#include <windows.h>

class pmlinks : public pmdde {
public:
    // root: the programs folder to use; null or empty: the user's own.
    explicit pmlinks(const char* root = 0);
    ~pmlinks() override;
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

    // The group's folder, or its file of the name with the extension.
    int groupdir(const char* group, char* out);
    int itempath(const char* group, const char* name, const char* ext, char* out);
    int readlink(const char* path, pmitem* out);

    HMODULE ole = 0;
    char programs[260];
    char current[60];
};

// A group or item name that stays inside its folder.
int pmlinkname(const char* name);

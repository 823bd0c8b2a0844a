// Program groups and items over two implementations: Program Manager's DDE
// interface (service and topic "PROGMAN") and shortcut files (".lnk") in the
// folders of the Start menu's "Programs" folder. One process-wide selector
// picks the implementation and holds it while anyone uses it.
#pragma once

struct pmitem {
    int x;                  // position in the group, 0 when not set
    int y;
    int hotkey;
    int iconindex;
    int minimized;
    char name[60];
    char cmdline[512];      // its first blank-separated word is the program
    char iconpath[260];
    char workdir[260];
};
static_assert(sizeof(pmitem) == 1112, "the stored item record is 1112 bytes");

// What the engine's add-item operation receives; full: every field is given.
struct pmplace : pmitem {
    char group[60];
    int full;
    pmplace();
};

struct pmgrouplist {
    int count = 0;
    char group[60] = "";
    pmitem* items = 0;          // count records, owned
    pmgrouplist() {}
    ~pmgrouplist() { delete[] items; }
    void clear();
private:
    pmgrouplist(const pmgrouplist&) = delete;
    pmgrouplist& operator=(const pmgrouplist&) = delete;
};

class pmdde {
public:
    virtual void disconnect(int closeprogman) = 0;
    virtual int connect(int start) = 0;
    virtual int creategroup(const char* group) = 0;
    virtual int deletegroup(const char* group) = 0;
    virtual int showgroup(const char* group, int cmd) = 0;
    virtual int additem(pmitem* item) = 0;
    virtual int additemshort(const char* name, const char* cmdline, const char* iconpath,
                             int iconindex, const char* workdir) = 0;
    virtual int deleteitem(const char* name) = 0;
    virtual int groupexists(const char* group) = 0;
    virtual int itemexists(const char* group, const char* name) = 0;
    virtual int getitem(const char* group, const char* name, pmitem* out) = 0;
    virtual int listitems(const char* group, pmgrouplist* out) = 0;
    virtual char* listgroups() = 0;     // new[] text, one name per line, or null
    virtual ~pmdde() {}
};


class pmselector {
public:
    enum { chooseauto = 0, choosedde = 1, chooselinks = 2 };
    static pmselector& instance();
    int acquire();                      // 1 when an implementation is connected
    void release(int closeprogman);
    pmdde* current() const { return impl; }

    int users = 0;
    int launched = 0;
    pmdde* impl = 0;
    // Tests force the choice (the platform alone decides otherwise) and may
    // name another DDE service than Program Manager's.
    int forced = chooseauto;
    char service[64] = "PROGMAN";
    char programs[260] = "";            // the shortcuts' folder; empty: the user's own
private:
    pmselector() {}
};

// A group (nested 1: parts separated by '\\') or item name (nested 0) that
// names a folder or file of its own below the programs folder: no empty
// name, no drive, and no part that is empty, "." or "..", or ends in a dot
// or a blank (Windows drops those: "Apps." and "Apps " are "Apps").
int pmplacename(const char* name, int nested);

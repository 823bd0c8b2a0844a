// The project document: every part of an installation project, and the
// project file (".inf") it is read from and written to.
#pragma once

#include <vector>
#include "auxf.h"
#include "bldinfo.h"
#include "cmlist.h"
#include "docobs.h"
#include "docparts.h"
#include "evlist.h"
#include "fpath.h"
#include "instscr.h"
#include "langset.h"
#include "usrdlg.h"


// The status counters; the document is modified when the current ones
// differ from those of the last save or load. Five 32-bit values.
class sidoc : public strmsrc {
public:
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    int equals(const sidoc& o) const;

    int32_t edits = 0;          // changes of the content
    int32_t updates = 0;        // changes no edit made (path, refreshed events)
    int32_t lastedits = 0;      // edits and updates at the last location update
    int32_t lastupdates = 0;
    int32_t locchanges = 0;     // file locations the build recorded
};

class zqdoc {
public:
    enum { fileversion = 302 };
    enum { loadok = 0, loadnotfound = 1, loadinvalid = 2 };

    zqdoc();
    ~zqdoc();
    zqdoc(const zqdoc&) = delete;
    zqdoc& operator=(const zqdoc&) = delete;

    // A complete new project with its default parts and script; 0 when
    // memory runs out or the path is refused.
    int newdoc(const char* appname, const char* path);
    // Delete every part; the counters and paths stay.
    void clear();
    // Read a project file of version 300 to 302. The file is read into a
    // fresh document first: on failure this one is left as it was.
    int load(const char* path);
    // Why the last load failed (loadnotfound, loadinvalid) and the message
    // the caller shows for it.
    int loaderror() const { return lasterror; }
    void loadmessage(char* buffer, int size, const char* path) const;
    // Write the project to a temporary file beside it and replace the old
    // file only when all of it was written.
    int save();
    // The bytes that save would write now (the project as it travels in
    // "install.exe"); 0 when they cannot be made.
    int image(std::vector<unsigned char>* out);
    // The project file's new path; 0 (nothing changed) when the path is
    // refused (empty, or longer than a path holds).
    int setpath(const char* path);
    int modified() const { return !current.equals(saved); }
    // The application name's leading letters and digits (at most 8), or
    // "corvane"; one static buffer that each call overwrites.
    const char* shortname() const;
    int issetup() const { return loader && loader->callsetup; }
    int fileindex(distf* f);
    distf* fileat(int i);
    fileowner* screenowner() { return screen; }
    int updatelocations(int always);

    // Queries of the script by type (no notification).
    event* nthevent(int n, int type);
    int eventindex(int n, int type);
    int countbefore(int k, int type);

    // Edits of the script: each notifies the observers before and after.
    void moveevents(const int* set, int target);
    void moveevent(int index, int target);
    void copyevents(const int* set, int position);
    void copyevent(int index, int position);
    void insertevents(int position, event* const* events);     // ended by null
    void insertevent(int position, event* e);
    int deleteevents(const int* set);                          // ascending
    void replaceevents(const int* set, event* const* events);
    void replaceevent(int index, event* e);
    void setstyle(int i);
    void notify(docchange* c, int phase);
    // The list views, in the order notifications reach them; the component
    // view always comes last.
    void addobserver(docobserver* o) { observers.push_back(o); }
    void removeobserver(docobserver* o);
    // The editors that may hold unwritten edits, and the step every editor
    // of the script takes before its edit: each of the others writes what
    // it holds (the editor itself may be null). 0 when one refused: the
    // edit must wait. A call made while the others are writing answers 1.
    void addpending(docpending* p) { pendings.push_back(p); }
    void removepending(docpending* p);
    int settle(docpending* editor);

    int version = fileversion;
    int reserved = 0;
    int valid = 0;
    sidoc current;
    sidoc saved;
    ginfo* info = nullptr;
    evlist events;
    aflist auxfiles;
    cmlist components;
    udlist dialogs;
    docsum* summary = nullptr;
    uninst* uninstaller = nullptr;
    langset languages;
    stcpath projectdir;
    stcpath projectfile;
    bldinfo* build = nullptr;
    instscr* screen = nullptr;
    instldr* loader = nullptr;
    cmview compview;

private:
    int readfile(const char* path);
    int writefile(const char* path);
    int writeto(obstrm* s);
    int writable() const;       // valid, with every part a save writes
    int createparts();
    void takeparts(zqdoc& other);
    void adddefaulttexts(const char* appname);
    void adddefaultscript(const char* appname);
    void dropfromcomponents(event* e);
    void notifyall(docchange* c);
    int lasterror = loadok;
    std::vector<docobserver*> observers;
    std::vector<docpending*> pendings;
    int settling = 0;
};

// The one project document of the program.
extern zqdoc thedoc;


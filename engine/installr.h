// The install engine: the changes an installation makes to the machine, each
// reported to an operation log so that an uninstaller can undo it. The
// builder uses its copy, compress-copy and delete operations; the installer
// runtime uses all of it.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include "fpath.h"
#include "oplog.h"
#include "xferjob.h"

class installr {
public:
    // Error codes (the registry and INI operations add their own).
    enum { noerror = 0, reported = 1, notdeleted = 2, notrenamed = 3, outofmemory = 4,
           notclosed = 8, baddir = 9 };

    installr();

    void setlog(oplog* l);
    void restorelog();

    // Messages: shown in the error box unless quiet; each sets error.
    void report(const char* format, ...);
    void vreport(const char* format, va_list ap);
    void deletefailed(const char* path);
    void invaliddir(const char* path);
    void nomemory();
    void renamefailed(const char* from, const char* to);
    void closefailed(const char* path);

    // File transfers: 1 when the job ended done.
    int copy(const char* source, const char* target);
    int copywith(const char* source, const char* target, xfprogress* progress);
    int compresscopy(const char* source, const char* target);

    // Running a job.
    void run(xferjob* job);
    void step(xferjob* job);
    int inuse(const char* path);            // 1 when another program holds the file

    // Directories and files.
    int mkfiledir(const char* file);        // 0 created, 1 existed, 2 failed
    int mkdirs(const char* dir);            // 0 created, 1 existed, 2 failed
    int mkdirone(const char* dir);          // 0 created, 1 existed, 2 failed
    int remove(const char* path);
    int move(const char* from, const char* to);
    int movewithbackup(const char* file, const char* newfile, const char* backup);
    int setattr(const char* path, int attributes);
    int removetree(const char* dir);
    int emptydir(const char* dir);
    int removedir(const char* dir);

private:
    void stepdirect(xferjob* job);
    void stepviatemp(xferjob* job, int compareafter);
    int replace(xferjob* job);
    int askinuse(xferjob* job);             // 1 Retry, 0 Cancel
    int replacefile(const char* from, const char* to);

public:
    int error;
    int quiet;
    oplog* log;
    oplog* savedlog;

    // -- registry, INI files, program groups, fonts, shared DLLs, self-registration: declared by their modules below this line

    // Drives and free space, in units of 10 KB.
    int checkspace(const char* path, unsigned long needed);  // 0 enough, 1 too little, 2 unknown
    int freespace(const char* path, unsigned long* out);

    // Shared-DLL usage counts (HKLM ...\SharedDLLs, one value per file,
    // named by the file's full path), unsigned and saturating.
    enum { sharednone = 0, sharedcounted = 1, sharedodd = 2 };
    // sharednone: no value; sharedcounted: a count of 1 or more in *count;
    // sharedodd: a value that holds no count the engine can trust (*count 0).
    int readshared(const char* path, uint32_t* count);
    uint32_t sharedcount(const char* path);         // 0 when there is none
    int64_t setshared(const char* path, uint32_t n); // n, or -1
    int64_t addshared(const char* path);            // the new count, or -1
    int64_t releaseshared(const char* path);        // the new count, or -1
    int64_t dropshared(const char* path);           // the value deleted: 0, or -1

    // Registry keys and values; every change logged with what its undo needs.
    int createkey(keypath& key);
    int deletekey(keypath& key);
    // Below a key deletekey has checked: its subkeys, each with its tree.
    int deletesubkeys(keypath& key);
    int deletevalues(keypath& key);
    int haskeys(keypath& key);
    int keyexists(keypath& key);
    int gettext(keypath& key, const char* name, char* buffer, int size);
    int settext(keypath& key, const char* name, const char* text);
    int setvalue(keypath& key, const char* name, int type, int size, const void* data);
    int deletevalue(keypath& key, const char* name);

    // INI entries, addressed by file, section, key and the index among the
    // entries of that key.
    int setprofile(const char* file, const char* section, const char* key, const char* value);
    int addsection(const char* file, const char* section);
    int delsection(const char* file, const char* section);
    int appendentry(const char* file, const char* section, const char* key, const char* value);
    int insertentry(const char* file, const char* section, const char* key, const char* value,
                    int index);
    int setentry(const char* file, const char* section, const char* key, const char* value,
                 int index);
    int delentry(const char* file, const char* section, const char* key, int index);

    // Fonts and self-registering servers.
    int addfont(const char* path);
    int selfregister(const char* path, int reg);

    // Program groups and items, through the process-wide selector.
    int pmconnect();
    void pmdisconnect(int closeprogman);
    int creategroup(const char* group);
    int additem(const struct pmplace& place);
    int deleteitem(const char* group, const char* name);
    int deletegroup(const char* group);
    int groupnotempty(const char* group);

private:
    int deletetree(keypath& key);   // deletekey after its check
};

// A registry key named by a root index and a path below that root. Each
// operation opens the key itself and closes it again, except open and create
// (which leave it open for the caller) and subkey and valuename (which need it
// open). Stored as the path (a string), then the root (an integer).
#pragma once

#include <windows.h>
#include "bstrm.h"
#include "fpath.h"

class keypath : public strmsrcfix {
public:
    // Root indexes.
    enum { hklm = 0, hkcr = 1, hkcu = 2, hkus = 3, hkcf = 4 };

    keypath();
    keypath(int root, const char* path);
    keypath(const keypath& other);            // copies the name, never the open key
    keypath& operator=(const keypath& other);
    ~keypath() override;

    int set(int root, const char* path);      // 0 (nothing changed) when the path does not fit
    const char* path() const { return text; }
    int root() const { return rootix; }
    HKEY roothkey() const;                    // (HKEY)-1 for an unknown root
    // "%s\%s" of the root's short or long name and the path; always terminated,
    // 0 when it had to be cut.
    int shortname(char* buffer, int size) const;
    int longname(char* buffer, int size) const;
    int splitlast(char** position);           // cut at the last '\'; 0 when there is none
    void unsplit(char* position);
    int append(const char* name, char** oldend); // 0 (unchanged) when it does not fit
    void unappend(char* oldend);

    int open(REGSAM access);
    int close();
    int exists();
    int create();
    int remove();
    int subkeycount();
    int subkey(int index, keypath* out);      // on the open key
    int valuecount();
    int valuename(int index, char* buffer, int size = maxpath); // on the open key
    int setvalue(const char* name, DWORD type, DWORD size, const void* data);
    int deletevalue(const char* name);
    // The value's data in a new[] block the caller frees, or null. Two zero
    // bytes follow the data, so a text without terminator still ends.
    unsigned char* getraw(const char* name, DWORD* type, DWORD* size);
    // A text value (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ: its first string) as a
    // terminated C string: textwhole when all of it fits, textcut when it was
    // cut to size (a caller that needs the whole text, a path above all,
    // refuses that); 0 for other types, the buffer untouched.
    enum { textwhole = 1, textcut = 2 };
    int gettext(const char* name, char* buffer, int size);

    strmsrc** fieldtable() override;

    HKEY key;
private:
    char text[maxpath];
    int rootix;
};

// Root index from a short or long name ("HKLM", "HKEY_LOCAL_MACHINE"), -1 when unknown.
int keyrootindex(const char* name);

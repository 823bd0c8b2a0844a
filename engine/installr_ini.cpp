// INI entries and sections. The text editor does the editing; the engine
// makes the file's directory, reports failures and logs what an undo needs:
// the old value, kept whole, and the entry's index among entries of its key.
#include "installr.h"
#include "initext.h"
#include "instsys.h"
#include "keypath.h"
#include "sysinfo.h"

#include <windows.h>
#include <io.h>
#include <new>
#include <stdio.h>
#include <string.h>

// Edits INI files so that they can be undone, and looks up where the system maps one into the
// registry. An edit notes what was there before, makes the change and logs it only after success,
// so a failed edit adds no entry record. Records run from the outside in: file created, section
// added, then the entry. appendentry and setentry's missing-entry case end in insertentry, and
// delsection empties its section through delentry, so those records are written in one place. The
// mapping lookup at the end only reads.
static int fileexists(const char* file) { return _access(file, 0) == 0; }

// A file that exists but cannot be read and written: what is in it cannot
// be told, so "nothing to delete" would be a guess.
static int unusable(const char* file) { return fileexists(file) && _access(file, 6) != 0; }

// Why the editor cannot make a change (null when it can): texts that would
// not stay one entry line, or a file of UTF-16 text, which it cannot keep.
// Every INI operation asks before it makes anything, the file's directory
// included, so that a refused change leaves nothing to undo.
static const char* refusal(const char* file, const char* section, const char* key, const char* value)
{
    const char* why = iniunfit(section, key, value);
    if (!why && iniunicode(file))
        why = "the file is Unicode (UTF-16) text";
    return why;
}

// The value the profile functions read, whole; 0 when there is no such entry.
static int profilevalue(const char* file, const char* section, const char* key, dstring* out)
{
    // Passed as the default, this text comes back when the entry is missing. An entry with an
    // empty value returns an empty string instead, so the two can be told apart.
    static const char sentinel[] = "<-- quarn: no such entry here -->";   // 33 characters
    for (DWORD size = 256; size <= 1u << 20; size *= 4) {
        char* buf = new (std::nothrow) char[size];
        if (!buf)
            return 0;
        DWORD n = GetPrivateProfileStringA(section, key, sentinel, buf, size, file);
        // A cut value returns size - 1, and so does one that just fits. With 256 bytes, a result
        // of 254 is known to be whole, while 255 is read again with 1024.
        if (n + 1 < size) {
            int found = strcmp(buf, sentinel) != 0;
            if (found)
                out->set(buf);
            delete[] buf;
            return found;
        }
        delete[] buf;
    }
    return 0;
}

int installr::setprofile(const char* file, const char* section, const char* key, const char* value)
{
    if (const char* why = refusal(file, section, key, value)) {
        report("Unable to set INI entry %s in file %s: %s", key, file, why);
        return 0;
    }
    if (mkfiledir(file) == 2)
        return 0;
    int existed = fileexists(file);
    // An existing empty section is a section all the same.
    int hadsection = existed && inihassection(file, section) == 1;
    dstring old;
    int hadentry = existed && hadsection && profilevalue(file, section, key, &old);
    if (!WritePrivateProfileStringA(section, key, value, file)) {
        report("Unable to set INI entry %s in file %s", key, file);
        return 0;
    }
    if (!existed)
        log->filecreated(file);
    if (!hadsection)
        log->sectionadded(file, section);
    if (hadentry)
        log->entrychanged(file, section, key, old.text(), 0);
    else
        log->entryinserted(file, section, key, 0);
    return 1;
}

int installr::addsection(const char* file, const char* section)
{
    if (const char* why = refusal(file, section, 0, 0)) {
        report("Unable to add INI section %s in file %s: %s", section, file, why);
        return 0;
    }
    if (mkfiledir(file) == 2)
        return 0;
    int existed = fileexists(file);
    int hadsection = existed && inihassection(file, section) == 1;
    if (!iniaddsection(file, section)) {
        report("Unable to add INI section %s in file %s", section, file);
        return 0;
    }
    if (!existed)
        log->filecreated(file);
    if (!hadsection)
        log->sectionadded(file, section);
    return 1;
}

int installr::delsection(const char* file, const char* section)
{
    if (const char* why = refusal(file, 0, 0, 0)) {
        report("Unable to del INI section %s in file %s: %s", section, file, why);
        return 0;
    }
    if (mkfiledir(file) == 2)
        return 0;
    if (unusable(file)) {
        report("Unable to del INI section %s in file %s", section, file);
        return 0;
    }
    if (inihassection(file, section) != 1)
        return 1;
    dstring key, value;
    while (inigetnth(file, section, 0, &key, &value))
        if (!delentry(file, section, key.text(), 0))
            return 0;
    if (!inidelsection(file, section)) {
        report("Unable to del INI section %s in file %s", section, file);
        return 0;
    }
    log->sectiondeleted(file, section);
    return 1;
}

int installr::appendentry(const char* file, const char* section, const char* key, const char* value)
{
    // The count is the index just past the last entry: with two entries of the key the new one
    // gets index 2. A missing file or a negative count gives 0.
    int n = fileexists(file) ? inicountkey(file, section, key) : 0;
    return insertentry(file, section, key, value, n > 0 ? n : 0);
}

int installr::insertentry(const char* file, const char* section, const char* key,
                          const char* value, int index)
{
    if (const char* why = refusal(file, section, key, value)) {
        report("Unable to insert INI entry %s: %s", key, why);
        return 0;
    }
    if (mkfiledir(file) == 2)
        return 0;
    int existed = fileexists(file);
    int hadsection = existed && inihassection(file, section) == 1;
    // The index logged is where the entry lands, so that its undo finds it:
    // in a new file or section that is 0.
    int n = existed ? inicountkey(file, section, key) : 0;
    if (n < 0)
        n = 0;
    if (index > n)
        index = n;
    if (index < 0)
        index = 0;
    if (!iniinsertentry(file, section, key, value, index)) {
        report("Unable to insert INI entry %s", key);
        return 0;
    }
    if (!existed)
        log->filecreated(file);
    if (!hadsection)
        log->sectionadded(file, section);
    log->entryinserted(file, section, key, index);
    return 1;
}

int installr::setentry(const char* file, const char* section, const char* key, const char* value,
                       int index)
{
    if (const char* why = refusal(file, section, key, value)) {
        report("Unable to set INI entry %s: %s", key, why);
        return 0;
    }
    if (mkfiledir(file) == 2)
        return 0;
    dstring old;
    if (!inigetvalue(file, section, key, &old, index))
        return appendentry(file, section, key, value);
    if (!inisetentry(file, section, key, value, index)) {
        report("Unable to set INI entry %s", key);
        return 0;
    }
    log->entrychanged(file, section, key, old.text(), index);
    return 1;
}

int installr::delentry(const char* file, const char* section, const char* key, int index)
{
    if (const char* why = refusal(file, 0, 0, 0)) {
        report("Unable to del INI entry %s: %s", key, why);
        return 0;
    }
    if (mkfiledir(file) == 2)
        return 0;
    dstring old;
    if (unusable(file)) {
        report("Unable to del INI entry %s", key);
        return 0;
    }
    if (!inigetvalue(file, section, key, &old, index))
        return 1;
    if (!inidelentry(file, section, key, index)) {
        report("Unable to del INI entry %s", key);
        return 0;
    }
    log->entrydeleted(file, section, key, old.text(), index);
    return 1;
}

// ---- Where the system maps an INI file into the registry

static int mappedroot(const char* text, const char** rest)
{
    static const struct { const char* prefix; int root; } prefixes[] = {
        { "#USR:", keypath::hkcu }, { "USR:", keypath::hkcu },
        { "#SYS:", keypath::hklm }, { "SYS:", keypath::hklm },
    };
    // Matching is case-sensitive and starts at the first character, so the order of the table does
    // not matter. USR:Software\App gives hkcu, with rest at Software\App inside the caller's
    // buffer.
    for (auto& p : prefixes) {
        size_t n = strlen(p.prefix);
        if (!strncmp(text, p.prefix, n)) {
            *rest = text + n;
            return p.root;
        }
    }
    return -1;
}

// Returns 1 with out set when the entry is mapped to a registry key, else 0. The file must lie
// directly in the Windows directory and have its own key under IniFileMapping.
int inimapping(const char* file, const char* section, const char* key, keypath* out)
{
    stcpath windir, dir, name;
    conpath f(file);
    if (!windir.setwindir() || !f.dir(&dir) || !f.name(&name) || !dir.equals(windir))
        return 0;
    const char* cv = si.cvkey();
    char path[600];
    if (!cv || snprintf(path, sizeof path, "%s\\IniFileMapping\\%s", cv, name.get()) >= (int)sizeof path)
        return 0;
    keypath filekey;
    if (!filekey.set(keypath::hklm, path) || !filekey.exists())
        return 0;
    char text[600] = "";
    char* end = 0;
    int found = 0;
    // The section is appended to filekey in place. Both branches cut it off again at end, and the
    // second needs that done before it reads values of the file's own key.
    if (filekey.append(section, &end) && filekey.exists()) {
        int got = filekey.gettext(key, text, sizeof text);
        if (!got)
            got = filekey.gettext("", text, sizeof text);
        // A mapping cut to the buffer would name another key.
        found = got == keypath::textwhole;
        filekey.unappend(end);
    } else {
        if (end)
            filekey.unappend(end);
        int got = filekey.gettext(section, text, sizeof text);
        found = got == keypath::textwhole;
        // Last resort, the default of the whole file, which takes the section as a further subkey:
        // USR:Software\App with section Main gives USR:Software\App\Main. A result that does not
        // fit is refused, as it would name another key.
        if (!got && filekey.gettext("", text, sizeof text) == keypath::textwhole) {
            size_t n = strlen(text);
            found = snprintf(text + n, sizeof text - n, "\\%s", section) < (int)(sizeof text - n);
        }
    }
    const char* rest = 0;
    int root = found ? mappedroot(text, &rest) : -1;
    return root >= 0 && out->set(root, rest);
}

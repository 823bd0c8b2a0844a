#include "vercomp.h"

#include "dlgbox.h"
#include "engres.h"
#include "helpsys.h"

#include <new>
#include <stdio.h>

int readverinfo(const char* path, verinfo* out)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (!size)
        return 1;
    char* data = new (std::nothrow) char[size];
    if (!data)
        return 2;
    if (!GetFileVersionInfoA(path, 0, size, data)) {
        delete[] data;
        return 2;
    }
    int r = 1;
    VS_FIXEDFILEINFO* fixed = 0;
    WORD* tr = 0;
    UINT flen = 0, tlen = 0;
    // The fixed numbers are the version; a translation adds the language,
    // which a file may well lack.
    if (VerQueryValueA(data, "\\", (void**)&fixed, &flen) && fixed && flen >= sizeof *fixed) {
        out->translated = VerQueryValueA(data, "\\VarFileInfo\\Translation", (void**)&tr, &tlen) &&
                          tr && tlen >= 4;
        out->language = out->translated ? tr[0] : 0;
        out->codepage = out->translated ? tr[1] : 0;
        out->fileos = fixed->dwFileOS;
        out->filetype = fixed->dwFileType;
        out->filesubtype = fixed->dwFileSubtype;
        out->versionms = fixed->dwFileVersionMS;
        out->versionls = fixed->dwFileVersionLS;
        r = 0;
    }
    delete[] data;
    return r;
}

int vercompare(const char* newpath, varpath* target)
{
    verinfo t, n;
    int rt = readverinfo(target->get(), &t);
    int rn = readverinfo(newpath, &n);
    if (rt == 2 || rn == 2)
        return 2;
    if (rt != 0 || rn != 0)
        return rn == 0 ? 1 : rt == 0 ? -1 : 0;
    // Another language is a question only where both files name theirs.
    int otherlanguage = t.translated && n.translated &&
                        (t.language != n.language || t.codepage != n.codepage);
    if (t.filetype != n.filetype || t.filesubtype != n.filesubtype || otherlanguage) {
        switch (askoverwrite(newpath, n, target, t)) {
        case 0: return 1;
        case 1: return -1;
        default: return 2;
        }
    }
    if (n.versionms != t.versionms)
        return n.versionms > t.versionms ? 1 : -1;
    if (n.versionls != t.versionls)
        return n.versionls > t.versionls ? 1 : -1;
    return 0;
}

const char* filetypename(unsigned type)
{
    static const char* names[] = { "unknown", "application program", "dynamic-link library",
                                   "device driver", "font", "virtual device driver", 0,
                                   "static-link library" };
    // Entry 6 is null, so type 6 gives "unknown" just as types from 8 up do.
    return type < 8 && names[type] ? names[type] : "unknown";
}

const char* filesubtypename(unsigned subtype)
{
    static const char* names[] = { "unknown", "printer", "keyboard", "language", "display",
                                   "mouse", "network", "system", "installable", "sound",
                                   "communication" };
    return subtype < 11 ? names[subtype] : "unknown";
}

namespace {

class dlgaow : public dlgbox {
public:
    // Only pointers and references are kept, so the path and both verinfo objects must outlive
    // run.
    dlgaow(const char* np, const verinfo& ni, varpath* t, const verinfo& ti)
        : newpath(np), newinfo(ni), target(t), targetinfo(ti) {}

    INT_PTR handle(UINT msg, WPARAM wp, LPARAM) override
    {
        switch (msg) {
        case WM_INITDIALOG:
            show(idc_aowsrcpath, newpath, newinfo);
            show(idc_aowdstpath, target->get(), targetinfo);
            centre();
            return TRUE;
        case WM_COMMAND:
            switch (cmdid(wp)) {
            case IDOK: {
                char text[261];
                GetDlgItemTextA(wnd, idc_aowdstpath, text, sizeof text);
                // A path the target cannot hold leaves the dialog open.
                if (!target->set(text)) {
                    errorbox("The path %s is too long", text);
                    return TRUE;
                }
                EndDialog(wnd, 0);
                return TRUE;
            }
            case IDCANCEL:
                EndDialog(wnd, 1);
                return TRUE;
            case idc_aowhelp:
                apphelp.context(13);
                return TRUE;
            case helpquery:
                // A dialog procedure hands back a message's result through DWLP_MSGRESULT; its own
                // return value only says that the message was handled.
                SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 13);
                return TRUE;
            }
            return FALSE;
        }
        return FALSE;
    }

private:
    // The six items of one file, starting with its path item.
    void show(int first, const char* path, const verinfo& v)
    {
        char lang[61];
        if (!VerLanguageNameA(v.language, lang, sizeof lang))
            lang[0] = 0;
        SetDlgItemTextA(wnd, first, path);
        SetDlgItemTextA(wnd, first + 1, filetypename(v.filetype));
        SetDlgItemTextA(wnd, first + 2, filesubtypename(v.filesubtype));
        SetDlgItemTextA(wnd, first + 3, lang);
        char text[64];
        // Hexadecimal without a prefix: code page 1252 is shown as 4e4.
        snprintf(text, sizeof text, "%lx", (unsigned long)v.codepage);
        SetDlgItemTextA(wnd, first + 4, text);
        snprintf(text, sizeof text, "%d.%d.%d.%d", (int)(v.versionms >> 16),
                 (int)(v.versionms & 0xFFFF), (int)(v.versionls >> 16),
                 (int)(v.versionls & 0xFFFF));
        SetDlgItemTextA(wnd, first + 5, text);
    }

    const char* newpath;
    const verinfo& newinfo;
    varpath* target;
    const verinfo& targetinfo;
};

}

int askoverwrite(const char* newpath, const verinfo& newinfo, varpath* target,
                 const verinfo& targetinfo)
{
    dlgaow d(newpath, newinfo, target, targetinfo);
    int r = d.run("DLGAOW");
    // Anything but the two EndDialog values becomes 2, which vercompare returns as an error.
    return r == 0 || r == 1 ? r : 2;
}

#include "regwrite.h"
#include "bsfile.h"

#include <windows.h>
#include <stdio.h>

enum { maxtext = 65535 };          // the 16-bit length of the text encoding

static std::string hexbytes(const std::vector<uint8_t>& b)
{
    static const char digits[] = "0123456789abcdef";
    std::string t;
    for (size_t k = 0; k < b.size(); k++) {
        if (k)
            t += ',';
        t += digits[b[k] >> 4];
        t += digits[b[k] & 15];
    }
    return t;
}

// The bytes up to the first 0 byte, each as the character of its code.
static std::string zstring(const std::vector<uint8_t>& b)
{
    std::string t;
    for (size_t k = 0; k < b.size() && b[k]; k++)
        t += (char)b[k];
    return t;
}

// Strings end in a 0 byte and the list in a second one; the builder's text
// form puts CR LF between the strings.
static std::string multistring(const std::vector<uint8_t>& b)
{
    std::string t;
    for (size_t k = 0; k < b.size(); k++) {
        if (b[k]) {
            t += (char)b[k];
            continue;
        }
        if (k + 1 < b.size() && b[k + 1] == 0)
            break;
        t += "\r\n";
    }
    return t;
}

void valuetext(const regkeyfield& v, int* type, std::string* text)
{
    char num[16];
    switch (v.t) {
    case 1:
        // Through the hex form a string comes as bytes.
        *type = regsz;
        *text = v.form == formstring ? v.s : zstring(v.b);
        return;
    case 2:
        *type = regexpandsz;
        *text = zstring(v.b);
        return;
    case 4:
        if (v.form == formdword) {
            *type = regdword;
            snprintf(num, sizeof num, "%d", (int)v.d);
            *text = num;
            return;
        }
        // Through the hex form: four bytes, least significant first, are a
        // dword; any other length is kept as the bytes it is.
        if (v.b.size() == 4) {
            uint32_t u = v.b[0] | v.b[1] << 8 | v.b[2] << 16 | (uint32_t)v.b[3] << 24;
            *type = regdword;
            snprintf(num, sizeof num, "%d", (int)(int32_t)u);
            *text = num;
            return;
        }
        break;
    case 7:
        *type = regmultisz;
        *text = multistring(v.b);
        return;
    }
    *type = regbinary;
    *text = hexbytes(v.b);
}

int carries(const regkeyhead& h, const regkeyhead& c)
{
    if (h.kr != c.kr || h.kp.compare(0, c.kp.size(), c.kp) != 0)
        return 0;
    return h.kp.size() == c.kp.size() || c.kp.empty() || h.kp[c.kp.size()] == '\\';
}

int outputreg::pass(const reglist& list)
{
    c = 0;
    isused = false;
    for (const regelem& e : list) {
        if (e.kind == regelem::keyhead) {
            const regkeyhead& h = e.h;
            // A key that the next key line names again, or one of whose
            // subkeys it names, gets no record of its own: the later key
            // makes it. Foo is no parent of FooBar.
            if (c && !isused && !carries(h, *c) && !outhd(*c))
                return 0;
            c = &h;
            isused = false;
        } else if (e.kind == regelem::keyfield) {
            // The parser refuses values before the first key line.
            if (!c)
                return 0;
            isused = true;
            if (!outfd(*c, e.v))
                return 0;
        }
    }
    if (c && !isused) {
        isused = true;
        if (!outhd(*c))
            return 0;
    }
    c = 0;
    return 1;
}

static int64_t textsize(const std::string& t)
{
    return (t.size() < 255 ? 1 : 3) + (int64_t)t.size();
}

int outputregcount::record(const std::string& kp, const std::string& name, const std::string& text)
{
    if (kp.size() > maxtext || name.size() > maxtext || text.size() > maxtext) {
        msg = "text too long for the record file (65535 bytes at most)";
        return 0;
    }
    if (n >= INT32_MAX) {
        msg = "too many records for the record file";
        return 0;
    }
    n++;
    bytes += 4 + textsize(kp) + textsize(name) + 4 + textsize(text);
    return 1;
}

int outputregcount::outhd(const regkeyhead& h)
{
    return record(h.kp, std::string(), std::string());
}

int outputregcount::outfd(const regkeyhead& h, const regkeyfield& v)
{
    int type;
    std::string text;
    valuetext(v, &type, &text);
    return record(h.kp, v.f, text);
}

int outputregfile::record(int root, const std::string& kp, const std::string& name, int type,
                          const std::string& text)
{
    // Texts never hold a 0 byte: one ends the parser's input.
    if (!os->writeint(root) || !os->writestr(kp.c_str()) || !os->writestr(name.c_str()) ||
        !os->writeint(type) || !os->writestr(text.c_str()))
        return 0;
    n++;
    return 1;
}

int outputregfile::outhd(const regkeyhead& h)
{
    return record(h.kr, h.kp, std::string(), regnone, std::string());
}

int outputregfile::outfd(const regkeyhead& h, const regkeyfield& v)
{
    int type;
    std::string text;
    valuetext(v, &type, &text);
    return record(h.kr, h.kp, v.f, type, text);
}

// Writes the whole file at tmp and checks that it holds what was counted.
static int writefile(const char* tmp, const reglist& list, const outputregcount& count)
{
    obsFILE os;
    if (!os.path.set(tmp) || !os.open())
        return 0;
    outputregfile w(&os);
    int ok = os.writeint((int)count.n) && w.pass(list) && w.n == count.n;
    ok = os.close() && ok;
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!ok || !GetFileAttributesExA(tmp, GetFileExInfoStandard, &fa))
        return 0;
    return ((int64_t)fa.nFileSizeHigh << 32 | fa.nFileSizeLow) == count.bytes;
}

int writerecords(const char* path, const reglist& list, std::string* msg)
{
    outputregcount count;
    if (!count.pass(list)) {
        *msg = count.msg ? count.msg : "value line before any key line";
        return 0;
    }
    // The new file is made beside the old one and takes its place only when
    // complete, so a failed run neither leaves a partial file nor loses one.
    // Its name is no longer than the record file's own, so every record
    // path that fits a path has room for it.
    char full[MAX_PATH];
    char* name = 0;
    DWORD k = GetFullPathNameA(path, sizeof full, full, &name);
    stcpath tmp;
    if (k == 0 || k >= sizeof full || !name || !tmp.tempbeside(conpath(full))) {
        *msg = std::string("Unable to create ") + path;
        return 0;
    }
    if (!writefile(tmp.get(), list, count) || !MoveFileExA(tmp.get(), full, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(tmp.get());
        *msg = std::string("Unable to write to ") + path;
        return 0;
    }
    return 1;
}

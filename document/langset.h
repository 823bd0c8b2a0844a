// Multilingual settings and the table of the installer's languages.
#pragma once

#include "bstrm.h"

enum { nlanguages = 15, nlangflags = 20 };

// Code ("enu") and name ("US English") of a language index 0 to 14; a check
// report and "" outside.
const char* langcode(int i);
const char* langname(int i);
// The index of a code (ignoring case, then through the aliases) or a name; -1.
int langfromcode(const char* code);
int langfromname(const char* name);
// The language of the Windows profile ("Intl", "sLanguage"); 3 when unknown.
int syslanguage();

class langset : public strmsrc {
public:
    langset();
    // The system's language when it is supported, else the default.
    int effective() const;
    // Flags as 80 raw bytes; read 11 flags before version 302, else 20.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    int deflang = -1;
    int flags[nlangflags];
};

// The installer stand-in's view of its catalogue (the project file that
// travels inside "install.exe"): read with the builder's own document code,
// handed on as plain records so that the runtime's headers never meet the
// document's.
#pragma once

#include <cstdio>

struct rtevent {
    int type;
    char* text;             // an AUTOEXEC change's lines, else null
};

struct rtvar {
    char name[80];
    int isint;
};

struct rtcatalog {
    int count = 0;
    rtevent* events = 0;
    int nvars = 0;
    rtvar* vars = 0;
};

// Reads the catalogue (plain or gzip-compressed) and writes its file
// locations to the report; 0, with the reason reported, when it cannot be read.
int rtloadcat(const char* path, rtcatalog* out, FILE* report);
void rtfreecat(rtcatalog* c);

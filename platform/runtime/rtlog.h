// The installer stand-in's report: one line per thing it did.
#pragma once

#include <cstdio>

int rtopenlog(const char* path);
int rtcloselog();                       // 0 when the report could not be written
FILE* rtlogfile();
void rtlog(const char* format, ...);
// prefix, name, then the text quoted with its control characters escaped.
void rtlogtext(const char* prefix, const char* name, const char* text);

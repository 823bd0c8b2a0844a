// The build information: the build styles, the current one and the distinct
// files of the project with each style's file locations.
#pragma once

#include "bstl.h"

class zqdoc;

class bldinfo : public strmsrc {
public:
    bldinfo() {}
    bldinfo(const bldinfo&) = delete;
    bldinfo& operator=(const bldinfo&) = delete;

    // "Online Package" and "Diskette Package" below the project directory.
    int setdefaults(const char* projectdir);
    // Collect every owner's install files, merge equal ones, rebuild each
    // style's locations keeping what is known. Without always, nothing happens
    // when the document did not change since the last update. 1 when done; on
    // failure the old locations stay and every reference stays alive.
    int updatelocations(zqdoc& doc, int always);
    bstl* style(int i) const { return styles.nodeat(i); }
    bstl* currentstyle() const { return current < 0 ? nullptr : style(current); }

    // A current style outside the style list fails the read.
    int read(ibstrm* s) override;
    int write(obstrm* s) override;

    int current = -1;
    dflist files;
    bslist styles;
};

// The catalogue's record of an AUTOEXEC or CONFIG change, as the generated
// code reads it: the lines, CR LF separated, before evaluation.
#ifndef __EVAUTOX_H
#define __EVAUTOX_H

struct evautox {
    const char* autox;
};

#endif

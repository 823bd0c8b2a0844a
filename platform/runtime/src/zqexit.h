// How a step of the install script leaves the installer: the codes that a
// script case puts into its result.
#ifndef __ZQEXIT_H
#define __ZQEXIT_H

class zqexit {
public:
    enum {
        exok = 0,       // go on with the next step
        exerr = 1,      // the step failed
        exstay = 2,     // stay where the step left the installer (single-file mode)
        exquit = 3      // the user quit
    };
};

#endif

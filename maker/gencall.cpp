// Where the make generates the installer's source and lets the author
// compile it, for a style that names a compiler. Until that generator is in
// the program, every style ships the prebuilt installer of the program's
// folder, and this step has nothing to do.
#include "gencall.h"

int generateinstaller(bstl* style, int make)
{
    (void)style;
    (void)make;
    return 1;
}

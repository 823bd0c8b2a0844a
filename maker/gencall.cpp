// Where the make generates the installer's source and lets the author
// compile it, for a style that names a compiler (the current one); a style
// without one ships the prebuilt installer of the program's folder.
#include "gencall.h"
#include "gensrc.h"

int generateinstaller(bstl* style, int make)
{
    (void)style;
    return gensource(make);
}

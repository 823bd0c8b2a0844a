// The code-generation step of the make pipeline.
#pragma once

#include "bstl.h"

// 1 when the style's installer is ready ("zqmain.exe" in its user directory
// for a style with a compiler); 0 when it failed or the author cancelled.
int generateinstaller(bstl* style, int make);

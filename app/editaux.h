// Edit > Auxiliary Files: the list-edit dialog over a copy of the files that
// travel with the installer.
#pragma once

class aflist;

// 1 for OK.
int runauxfiles(aflist* copy);

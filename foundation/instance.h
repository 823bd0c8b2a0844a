// The program instance that resources are loaded from.
#pragma once

// The module whose resources strings and dialogs come from; by default the
// program's own executable.
void* appinst();
void setappinst(void* instance);

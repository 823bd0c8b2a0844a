// Message pumping for long work on the user-interface thread (process waits,
// tree walks). The window layer's message loop installs its own pump, so that
// waits dispatch through it (accelerators, modeless dialogs); until then a
// plain PeekMessage loop serves.
#pragma once

typedef int (*pumpfn)(int all);

void setpump(pumpfn pump);      // null brings back the plain pump
pumpfn currentpump();           // the pump installed now, to put back after a change
// all = 0: at most one message; else until the queue is empty. 1 when a
// message was handled.
int pumpmessages(int all);

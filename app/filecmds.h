// The File commands: open, create, save and close the one project, the
// checks before a save, and the project file dialog.
#pragma once

#include "fpath.h"

int fileclose();                // 0 when the user refused to close
void filenew();
int fileopen();
int openproject(const char* path);
int filesave();
// The save with the save checks (checks 1) or without them (0: a make asks
// them at its first save only, and its later saves ask nothing).
int filesavewith(int checks);
int filesaveas();
int asksave();                  // 1 when the open project may be dropped
int savechecks();               // 1 when the save may go on
int checkselevent();
int checkfilecomps();
// Mode 0 open, 1 save, 2 save titled "Enter Project Path": 1 when chosen.
int pickproject(varpath* path, int mode);
void showviews();
void hideviews();

// The Build Style commands and their dialogs.
#pragma once

class bstl;
class ddlist;
class fllist;

void newstyle();
void deletestyle();
void editstyle();
void editdiskdescs();
void viewlocations();

int runstyle(bstl* copy);       // "DLGBSED": 1 for OK
int rundiskdescs(ddlist* copy); // "DLGEDITDDL"
void runlocations(fllist* locs);// "DLGVIEWFLL"

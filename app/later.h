// Commands whose work lives outside the shell: the build commands, the
// component, user-dialog and auxiliary-file editors, the install-screen
// designer and the MDI list views. The shell routes to these.
#pragma once

class instscr;

// The build commands: 1 when done, 0 when a step failed or was cancelled.
int runproject();
int makeproject(int incremental);
int builddiskset();
int zipproject();
int purgerundir(int unneeded);
void updatefilelocs(int flag);
void editcomponents();
void edituserdialogs();
void editauxfiles();
// The designer over a copy of the install screen: 1 for OK (the copy then
// replaces the document's screen), 0 for Cancel.
int designscreen(instscr* copy);
// The five MDI list views of the open project.
void createviews();
void destroyviews();

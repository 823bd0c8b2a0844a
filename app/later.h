// Commands whose work lives outside the shell: the build commands, the
// component, user-dialog and auxiliary-file editors, the install-screen
// designer and the MDI list views. The shell routes to these.
#pragma once

class instscr;

void runproject();
void makeproject(int incremental);
void builddiskset();
void zipproject();
void purgerundir(int unneeded);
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

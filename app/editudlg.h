// Edit > Dialogs: the list-edit dialog over a copy of the user dialogs, and
// the controls editor it opens on the selected dialog.
#pragma once

class udlist;
class usrdlg;

// 1 for OK.
int runuserdialogs(udlist* copy);
// Edits the dialog's controls in place; what it committed stays even after
// Cancel. 1 for OK.
int editusercontrols(usrdlg* dialog);

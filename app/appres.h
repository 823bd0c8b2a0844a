// Resource and command ids of the program: menu, accelerators, icon and the
// dialog templates of the shell, named as the code names them.
#pragma once

#define IDM_MAIN 102

// File
#define CM_FILEOPEN 100
#define CM_FILENEW 101
#define CM_FILESAVE 103
#define CM_FILESAVEAS 104
#define CM_FILECLOSE 105
#define CM_FILEEXIT 107
// Edit
#define CM_EDITLOADER 110
#define CM_EDITSUMMARY 111
#define CM_EDITLANGUAGES 112
#define CM_EDITCOMPONENTS 114
#define CM_EDITSCREEN 115
#define CM_EDITGINFO 116
#define CM_EDITDIALOGS 117
#define CM_EDITUNINST 118
#define CM_EDITAUXFILES 119
// Run
#define CM_RUN 121
#define CM_MAKE 123
#define CM_BUILD 124
#define CM_BUILDDISKSET 125
#define CM_ZIP 126
#define CM_PURGEUNNEEDED 127
#define CM_PURGEALL 128
// Build Style
#define CM_STYLENEW 130
#define CM_STYLEEDIT 131
#define CM_STYLEDISKS 132
#define CM_STYLEDELETE 133
#define CM_LOCUPDATE 136
#define CM_LOCVIEW 137
#define CM_STYLEPLACEHOLDER 65535
// Help
#define CM_HELPCONTENTS 146
#define CM_HELPUSING 147
#define CM_HELPSEARCH 148
#define CM_HELPABOUT 149
#define CM_HELPACTIVE 180
// Window
#define CM_CASCADE 201
#define CM_ARRANGE 202

// Recent projects: 500 to 507. Styles of Build Style > Current have a range
// of their own, clear of every other command and of the MDI children (1000+).
#define CM_FIRSTRECENT 500
#define CM_FIRSTSTYLE 3000
#define MAXSTYLEITEMS 1000

// The MDI client's child id, apart from the recent-project commands.
#define ID_MDICLIENT 600
#define ID_FIRSTCHILD 1000

// One-line prompt "DLGSTR"
#define IDC_STREDIT 101
#define IDC_STRHELP 102
#define IDC_STRLABEL 103

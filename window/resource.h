// Item ids of the framework's own dialog templates (window.rc).
#pragma once

// "DLGMSGBOX0" to "DLGMSGBOX4"
#define idc_msgicon     101
#define idc_msgtext     102
#define idc_msgbutton   103     // buttons 103 to 106, in one row

// "DLGPROG"
#define idc_progline1   101
#define idc_progline2   102
#define idc_progline3   103
#define idc_proggauge   104
#define idc_progicon    105

// "DLGEDITLINES"
#define idc_linesedit   101
#define idc_linesprompt 102
#define idc_lineshelp   103

// "DLGMSGDLG"
#define idc_stattext    101
#define idc_staticon    102

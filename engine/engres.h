// Item ids of the engine's dialog templates (engine.rc).
#pragma once

// "DLGAOW": the new file (101-106) and the file in place (107-112).
#define idc_aowsrcpath      101
#define idc_aowsrctype      102
#define idc_aowsrcsubtype   103
#define idc_aowsrclang      104
#define idc_aowsrccharset   105
#define idc_aowsrcversion   106
#define idc_aowdstpath      107
#define idc_aowdsttype      108
#define idc_aowdstsubtype   109
#define idc_aowdstlang      110
#define idc_aowdstcharset   111
#define idc_aowdstversion   112
#define idc_aowhelp         113

// Ids of the control tests' own templates (controls.rc).
#pragma once

// "CTLFORM": one control of each data-aware kind
#define idf_edit        101
#define idf_combo       102
#define idf_check       103
#define idf_colour      104
#define idf_edit2       105
#define idf_label       106

// "CTLLISTS": list boxes
#define idl_single      201
#define idl_multi       202
#define idl_data        203
#define idl_other       204

// "CTLTABHOST": the placeholder and the host's own button
#define idt_tabs        300
#define idt_frame       301
#define idt_hostok      302

// tab and socket templates
#define idp_marker      400
#define idp_aedit       411
#define idp_abutton     412
#define idp_bedit       421
#define idp_bcheck      422
#define idp_sedit       431
#define idp_s2edit      441
#define idp_s2combo     442

// "CTLLISTEDIT": the list-edit dialog
#define ide_list        501
#define ide_name        502
#define ide_number      503
#define ide_delete      510
#define ide_insert      511
#define ide_append      512
#define ide_help        513
